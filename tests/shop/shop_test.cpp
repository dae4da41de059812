/*
 * Plays the shop by touch in a booted game and compares what the player sees with what is owned,
 * paid and saved. The first tap on a row buys the product and the next one selects it, so the
 * number of taps matters throughout. `open()` expects the category selector on screen, which is
 * why tests press backBtn before they open another category. The `Product` references point into
 * the shop's own lists and therefore show each change as it happens.
 */
#include "actors/character.hpp"
#include "actors/scrollable_scenario.hpp"
#include "platform/files.hpp"
#include "runtime/snapshot.hpp"
#include "shell/title_screen.hpp"
#include "shop/product_icon.hpp"
#include "shop/shop_fixture.hpp"
#include "shop/shop_preview.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

using Shop = ShopFixture;

const DriveOptions TALL{.game = {.screenWidth = 1080, .screenHeight = 1920}};

// Puts the object's origin in the middle of the picture, so parts to the left of it and above it
// are drawn too. Whatever lies more than 80 away from the origin is cut off.
Image pictureOf(const DisplayObject& object) {
    Image image(160, 160);
    drawInto(image, object, Matrix{.tx = 80, .ty = 80});
    return image;
}

TEST_F(Shop, EveryProductHasAPictureOfItsOwnAndANameThatFitsItsRow) {
    boot();
    const auto cell = make<ShopItem>();
    const Clip& icon = cell->child("icon");
    for (const Category& category : ShopManager::getInstance().categories) {
        // The list starts with a blank picture, so an icon that draws nothing counts as a repeat
        // and fails.
        std::vector<Image> seen{Image(160, 160)};
        for (Product owned : category.productVector) {
            SCOPED_TRACE(owned.label);
            owned.hasAcquired = true;
            const bool isSong = category.label == "Songs";
            cell->setButton(owned, isSong ? ShopItem::Storage::Stored : ShopItem::Storage::NotNeeded);
            const Image picture = pictureOf(icon);
            EXPECT_EQ(std::ranges::count(seen, picture), 0);
            seen.push_back(picture);

            // A stored song has a delete button too, and that is the one its name would run into
            // first.
            const Clip& firstButton = isSong ? cell->btnDelete : cell->btn;
            EXPECT_FALSE(cell->itemname.hitTestObject(firstButton));
            // A long name may be shrunk to fit its row, but not below 34.
            EXPECT_GE(cell->itemname.shownFontSize(), 34);
        }
    }
    EXPECT_THROW(make<ProductIcon>()->show("No Such Thing"), std::exception);
}

TEST_F(Shop, WhatIsBoughtAndSelectedInEachCategoryShowsOnTheTitleScreenOrInAGame) {
    boot().grantCoins(50000);
    enterShop();
    open(CHALLENGES);
    run("expect popup == Locked! \n tap btnOk");
    // `open()` only scrolls the selector upwards, so it is pulled back down here to bring the
    // first categories into reach again.
    drag(-300);

    // The three members come first because Challenges stays locked until they are owned, and a
    // challenge is the last wish.
    const std::pair<int, int> wishes[] = {{CHARACTERS, 1}, {CHARACTERS, 2}, {CHARACTERS, 3}, {WORLDS, 2},
                                          {TSHIRTS, 17},   {SHOES, 9},      {HATS, 7},       {GAMEMODES, 4},
                                          {OBSTACLES, 3},  {BIRDS, 4},      {ENEMIES, 3},    {BOOSTS, 6},
                                          {CHALLENGES, 0}};
    for (const auto& [category, index] : wishes) {
        const Product& wish = product(category, index);
        SCOPED_TRACE(wish.label);
        const double coins = game->number("credits");
        open(category);
        tapRow(index);
        EXPECT_TRUE(wish.hasAcquired);
        EXPECT_FALSE(wish.hasSelected);
        tapRow(index);
        // Games and challenges are bought like the rest, but a second tap does not select them.
        EXPECT_EQ(wish.hasSelected, category != GAMEMODES && category != CHALLENGES);
        // Taken after both taps, so this also shows that the second one costs nothing.
        EXPECT_EQ(game->number("credits"), coins - wish.price);
        tapAndSettle("backBtn");
    }
    EXPECT_TRUE(hasStar(ACH_BUY_CHALLENGE));

    tapAndSettle("backBtn");
    const Character& member = the<TitleScreen>().character;
    // A character set up by hand supplies the face to compare with. The other frames are one above
    // the index bought: shirt 17 shows frame 18, shoes 9 frame 10, hat 7 frame 8. World 2 is
    // likewise the symbol that begins with Bg3.
    const auto jorund = make<Character>();
    jorund->setCharacter(Character::JORUND, 0, 0, 0, 0);
    EXPECT_EQ(member.face.currentFrame(), jorund->face.currentFrame());
    EXPECT_EQ(member.body.currentFrame(), 18);
    EXPECT_EQ(member.frontFoot.currentFrame(), 10);
    EXPECT_EQ(member.hairInstance().currentFrame(), 8);
    EXPECT_EQ(member.bird.currentFrame(), 5);
    EXPECT_EQ(the<Enemy>().currentFrame(), 4);
    EXPECT_EQ(the<ScrollableScenario>().image1->symbol().name.substr(0, 17), "actors/worlds/Bg3");
    EXPECT_EQ(the<Pipe>().singlePipe1->currentFrame(), 4);

    tapAndSettle("playBtn");
    tapAndSettle("opt1");
    // Index 4 among the game modes is the fifth game, so game5 is open while game6 still shows its
    // lock.
    EXPECT_FALSE(findVisible("game5.locked"));
    EXPECT_TRUE(findVisible("game6.locked"));
    run("tap game1 \n wait 120 \n tap 384 600 \n wait 5");
    const auto showsBoost = [](const Clip* clip) { return clip->currentLabel() == "Turbo Mode"; };
    EXPECT_TRUE(std::ranges::any_of(all<Clip>(), showsBoost));
}

TEST_F(Shop, APurchaseTakesExactlyItsPriceAndIsOnTheDiskWithIt) {
    const TemporaryFolder folder;
    boot({.game = {.dataDirectory = folder.path()}});
    const Product& wendal = product(CHARACTERS, 1);
    // Leaves the player one coin short. From 2000 credits and a price of 1500 the grant is 1499 -
    // 2000 = -501, so it may well be negative.
    game->grantCoins(wendal.price - 1 - static_cast<int>(game->number("credits")));
    enterShop();
    open(CHARACTERS);
    tapRow(1);
    run("expect popup == Not enough! \n expect credits == 1499 \n wait 60 \n tap btnOk \n grant coins 1");
    EXPECT_FALSE(wendal.hasAcquired);

    // Scrolling by the button buys nothing.
    drag(60, middleOf(row(1).btn));
    EXPECT_FALSE(wendal.hasAcquired);

    // Searches the whole folder for the saved game by its name without extension, and reads it
    // anew on each call.
    const auto saved = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            if (entry.path().stem() == SharedInterface::sharedObjectID) {
                return nlohmann::json::parse(*Files::read(entry.path()));
            }
        }
        throw CheckFailed("no saved game");
    };
    const auto isSavedAs = [&](int coins, bool isOwned) {
        const nlohmann::json store = saved();
        return store.at("credits") == coins &&
               store.at("categories").at(CHARACTERS).at("productVector").at(1).at("hasAcquired") == isOwned;
    };
    // Nothing is written while the tap is being handled, and all of it once it has been.
    bool wasUntouched = false;
    the<ShopCategoryScreen>().addEventListener(AppDelegateEvent::DID_BUY_PRODUCT,
                                               [&] { wasUntouched = isSavedAs(1500, false); });
    tapRow(1);
    EXPECT_TRUE(wasUntouched);
    EXPECT_TRUE(isSavedAs(0, true));
    // The folder is local to this test while the game belongs to the fixture and would outlive it.
    // It has to end here, while its data directory still exists.
    game.reset();
}

TEST_F(Shop, APrizeKeepsItsSecretAndGivesAHint) {
    boot().grantCoins(100);
    enterShop();
    open(WORLDS);
    EXPECT_EQ(row(12).itemname.text(), "???");
    EXPECT_EQ(row(12).child("icon").currentLabel(), ProductIcon::QUESTION_MARK);
    tapRow(12);
    run("expect text:window.msg == A secret world! It can be found in a surprise chest!");
    EXPECT_FALSE(product(WORLDS, 12).hasAcquired);
}

TEST_F(Shop, TheTwoSecretChallengesGiveDifferentHints) {
    // Without the three members the category would answer with the "Locked!" popup and there would
    // be no rows to tap.
    boot().perform([] {
        for (const char* member : {"Wendal", "Brisco", "Jorund"}) {
            Main::shopManager->getProductForFree(member);
        }
    });
    enterShop();
    open(CHALLENGES);
    for (const auto& [index, hint] : {std::pair{3, "Find Skaddle"}, {15, "A fun minigame."}}) {
        tapRow(index);
        game->wait(SETTLE_TICKS);
        EXPECT_TRUE(game->value("text:window.msg").starts_with(hint)) << index;
        tapAndSettle("btnOk");
    }
}

TEST_F(Shop, TheDearestSongAndTheThreeFanTopsEachEarnAStar) {
    boot().grantCoins(100000);
    enterShop();
    open(TSHIRTS);
    for (const char* top :
         {"Vimmel is Cool Fan T-Shirt", "Vimmel Is Cool Emo Sweater", "Vimmel is Cool Flop Sweater"}) {
        // Asked before each purchase, so neither one top nor two may be enough.
        EXPECT_FALSE(hasStar(ACH_VIMMEL_MERCH));
        tapRow(Main::shopManager->getProductIndex(top));
    }
    EXPECT_TRUE(hasStar(ACH_VIMMEL_MERCH));
    tapAndSettle("backBtn");
    open(SONGS);
    tapRow(19);
    EXPECT_FALSE(hasStar(ACH_CASH_SONG));
    tapRow(20);
    EXPECT_TRUE(hasStar(ACH_CASH_SONG));
}

TEST_F(Shop, ThePreviewFollowsTheChoiceAndTheListKeepsItsPlaceBetweenVisits) {
    boot(TALL).grantAll();
    enterShop();
    open(HATS);
    tapAndSettle("topBar.infoBtn");
    tapRow(15);
    EXPECT_EQ(the<ShopPreview>().child<Character>("character").hairInstance().currentFrame(), 16);
    const double place = the<ShopDynTab>().y;
    tapAndSettle("backBtn");

    open(BOOSTS);
    // The preview is still switched on here, but boosts have none to show.
    EXPECT_TRUE(all<ShopPreview>().empty());
    tapAndSettle("backBtn");
    // Counted at the selector after the first visits. A further visit has to come back to the same
    // number, or something of the list or the preview was left behind.
    const double objects = game->number("objects");
    open(HATS);
    // The preview was left open on the first visit and has to be there again without a tap.
    EXPECT_EQ(all<ShopPreview>().size(), 1U);
    EXPECT_NEAR(the<ShopDynTab>().y, place, 1);
    EXPECT_EQ(row(15).btn.child("btnSelect").currentFrame(), 2);
    tapAndSettle("topBar.infoBtn");
    EXPECT_TRUE(all<ShopPreview>().empty());
    tapAndSettle("backBtn");
    EXPECT_EQ(game->number("objects"), objects);
}

TEST_F(Shop, RowsFillTheTallestScreenWhereverTheListIs) {
    boot(TALL);
    enterShop();
    open(SONGS);
    for (int visit = 0; visit < 2; ++visit) {
        // Twenty steps of 40 carry the list 800 up, and twenty more bring it back, with the rows
        // checked at each stop.
        for (const double distance : {40.0, -40.0}) {
            for (int step = 0; step < 20; ++step) {
                drag(distance);
                // Starts from a real row, so that nothing but rows adds to the area that has to
                // reach from the list's top to the bottom of the screen, give or take 20.
                Rect covered = all<ShopItem>().front()->stageBounds();
                for (const ShopItem* cell : all<ShopItem>()) {
                    covered = covered.united(cell->stageBounds());
                }
                ASSERT_LT(covered.y, the<ShopDynTab>().initialY + 20);
                ASSERT_GT(covered.bottom(), 1024 - 20);
            }
        }
        // The list keeps its place between visits, so this makes the second round begin far down
        // instead of at the top.
        drag(1000);
        tapAndSettle("backBtn");
        open(SONGS);
    }
}

TEST_F(Shop, TheLastMemberStaysInReachUnderThePreviewOnAMiddlingScreen) {
    boot({.game = {.screenWidth = 640, .screenHeight = 1024}}).grantAll();
    enterShop();
    open(CHARACTERS);
    // Without the preview all the members fit and the list stands still. With the preview open the
    // last one must still be reachable, and as everything is owned, one tap selects it.
    EXPECT_FALSE(the<ShopDynTab>().canScroll);
    tapAndSettle("topBar.infoBtn");
    tapRow(3);
    EXPECT_TRUE(product(CHARACTERS, 3).hasSelected);
}

TEST_F(Shop, AVisitRenewsTheOfferAfterTwoHoursAndAtTheTurnOfTheYear) {
    boot({.date = {2024, 12, 31, 18, 0, 0}}).grantStars(11);
    const auto isRenewedAfter = [&](std::chrono::minutes time) {
        const std::optional<Date> before = SharedInterface::lastOfferDate;
        game->advanceDate(time);
        enterShop();
        EXPECT_EQ(game->value("text:numbah.label"), "!");
        tapAndSettle("backBtn");
        return SharedInterface::lastOfferDate != before;
    };
    using namespace std::chrono_literals;
    // The first visit sets an offer. At 115 minutes it still stands, and 10 more make 125, past
    // the two hours. A further day lands on 1 January at the same time of day, where both month
    // and day are lower than before.
    EXPECT_TRUE(isRenewedAfter(0min));
    EXPECT_FALSE(isRenewedAfter(115min));
    EXPECT_TRUE(isRenewedAfter(10min));
    EXPECT_TRUE(isRenewedAfter(24h));
}

} // namespace
} // namespace zorvane
