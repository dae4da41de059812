// Files and replies that are cut short or mutated, and then play on whatever came of them.
#include "endurance/mutator.hpp"
#include "endurance/trials.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/platform_error.hpp"
#include "services/backendless_adapter.hpp"
#include "shell/pop_up_window.hpp"
#include "state/save_format.hpp"
#include "support/stub_server.hpp"
#include "toolkit/memory.hpp"

#include <fstream>
#include <sstream>
#include <thread>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A round of playAround spends 600 / 6 = 100 on each of its five visits and 600 on the minigame,
// 1100 in all.
constexpr int PLAY_TICKS = 600;
// Counts the tries, not the successes: a strict check may let few mutants through, or none.
constexpr int MUTATIONS = 80;
constexpr char SETTINGS[] =
    R"({"backendApplicationId": "id", "fallbackPlayerId": "me", "developerIds": ["me"],
    "android": {"storeUrl": "https://shop.example", "achievementIds": ["a", "b", "c", "d", "e"]}})";

// SetUp plays one game in a process apart and leaves its files in the folder "played". A trial
// takes what it needs from there, damages it in its own folder and starts a game on it. The
// originals stay as they were, so they can serve as the measure afterwards.
class DamageEndurance : public Trials {
protected:
    // A game well under way, which each trial copies.
    void SetUp() override {
        const int status = runApart([&] {
            boot({.game = {.dataDirectory = played.path(), .os = "iPhone"}});
            run("grant coins 9000 \n grant stars 120 \n monkey 600");
            game->perform([&] {
                app().getCoins(5000);
                app().pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE,
                                       "1500 " + std::string(COIN_GIFT_MARK));
                app().pushNotification(NOTIFICATION_GIFT, "A gift", "For you");
                SharedInterface::setShopTabScrollableYPosition(HATS, 100);
            });
            // The notes are taken while the game still runs, since progress is read from its live
            // state. Each stream is a temporary that closes at the end of its statement, so the
            // files are complete when the process ends. They are also all that the tests learn of
            // this game, whose memory goes with its process.
            std::ofstream(played.path() / "progress") << Json(currentProgress());
            std::ofstream(played.path() / "record") << CloudRecord::ofDevice("me");
            game.reset();
        });
        ASSERT_EQ(status, 0);
        // Written after the game has ended, so these settings apply to the trials that copy them
        // and not to the game played above.
        std::ofstream(played.path() / "settings.json") << SETTINGS;
    }

    void copyThePlayedGame() const { fs::copy(played.path(), folder, fs::copy_options::recursive); }
    // Reads the sound original, while write() below changes the trial's copy. A test can therefore
    // damage a file and still compare with what it held.
    std::string read(const fs::path& file) const { return Files::read(played.path() / file).value(); }
    void write(const fs::path& file, const std::string& bytes) const {
        std::ofstream(folder / file) << bytes;
    }

    // As many mutations as get past a check.
    void mutateWithin(Json& document, const std::function<bool(const Json&)>& isAccepted) {
        // An accepted mutant is the base of the next try, so damage piles up, while a refused one
        // is dropped. The document therefore passes the check at the end if it passed at the
        // start.
        for (int tries = 0; tries < MUTATIONS; ++tries) {
            Json mutant = document;
            mutator.mutate(mutant);
            if (isAccepted(mutant)) {
                document = std::move(mutant);
            }
        }
    }

    // Where the saved values are used, with some random input in each place.
    void playAround() {
        // Each visit begins from home, because the random input of the one before may have ended
        // on any screen.
        const auto visit = [&](const std::function<void()>& go) {
            game->goHome();
            game->perform(go);
            game->monkey(PLAY_TICKS / 6);
        };
        visit([&] { app().handleTopBarTab(NOTIFICATION_GIFT); });
        visit([&] { app().navigateTo(Main::STAR_SCREEN); });
        visit([&] { app().navigateTo(Main::GAME_MENU); });
        // An odd number opens the surprise window and an even one the share window.
        visit([&] { std::invoke(chance() % 2 ? &Main::addSurpriseWindow : &Main::addShareWindow, app()); });
        visit([&] {
            app().targetSubCategory = static_cast<int>(chance() % TOTAL_CATEGORIES);
            app().navigateTo(Main::SHOP_CATEGORY_SCREEN);
        });
        // Minigames count from 1, unlike the categories above, which count from 0.
        game->launchMinigame(1 + static_cast<int>(chance() % TOTAL_MINIGAMES));
        game->monkey(PLAY_TICKS);
        game->goHome();
        expectASoundSave();
    }

    TemporaryFolder played;
    Mutator mutator{chance};
};

// The saved values that each figure of progress comes from.
const std::map<std::string, std::string> KEYS_OF_PROGRESS{
    {"lifetime coins", "totalCoins"}, {"products", "categories"},    {"stars", "awards"},
    {"claimed stars", "awards"},      {"chests", "surpriseData"},    {"gifts", "giftsOpened"},
    {"games", "totalGamesPlayed"},    {"matches", "challengePlays"}, {"wins", "challengeWins"},
    {"spins", "spinTimes"},           {"videos", "videosWatched"},   {"best scores", "minigames"}};

// The progress that no damage from the sound document to the damaged one touched.
Progress untouched(Progress progress, const Json& sound, const Json& damaged) {
    // A figure stays if its key is still there with an equal value. Two figures can hang on one
    // key: a change to "awards" drops both "stars" and "claimed stars". A figure missing from the
    // map makes at() throw, so a new one has to be entered there. The test for the key comes first
    // because a const Json may not be indexed with a key it lacks.
    std::erase_if(progress, [&](const auto& figure) {
        const std::string& key = KEYS_OF_PROGRESS.at(figure.first);
        return !damaged.contains(key) || damaged[key] != sound[key];
    });
    return progress;
}

// Of a save cut short, the values on the lines that end before the cut: the game writes one key a line.
Json wholeLinesOf(const std::string& cut) {
    Json values = Json::object();
    std::istringstream lines(cut);
    // getline reaches the end of the text on a last line without a newline, and that line is
    // dropped even if it would parse. A cut through "totalCoins": 1234 can leave "totalCoins": 12,
    // which reads well and is wrong.
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
        if (line.ends_with(',')) {
            line.pop_back();
        }
        // Each line is parsed as an object of its own, which is why its comma had to go. The last
        // argument turns exceptions off: a line such as the opening brace gives a discarded value,
        // which is no object and is passed over.
        if (const Json value = Json::parse("{" + line + "}", nullptr, false); value.is_object()) {
            values.update(value);
        }
    }
    return values;
}

// The line of each saved value: the game writes one a line.
std::map<std::string, std::string> linesOf(const std::string& save) {
    // Works on the text without parsing it, so that one broken line does not hide the others. In
    // "init": true, the mark is found at 5, which gives the key init. The comma is left out of the
    // stored line, so a value compares equal whether or not it comes last.
    std::map<std::string, std::string> lines;
    std::istringstream text(save);
    for (std::string line; std::getline(text, line);) {
        if (const std::size_t end = line.find("\": "); line.starts_with('"') && end != std::string::npos) {
            lines[line.substr(1, end - 1)] = line.ends_with(',') ? line.substr(0, line.size() - 1) : line;
        }
    }
    return lines;
}

// Of two copies damaged apart, every value that one of them holds whole loads, and a start costs only the
// values damaged in both. Tells how many were damaged and how many lost.
void expectOnlyWhatBothLost(const std::string& sound, const std::string& save, const std::string& mirror,
                            const Progress& played, const Tally& tally) {
    const Json before = Json::parse(sound);
    const auto soundLines = linesOf(sound);
    const auto saveLines = linesOf(save);
    const auto mirrorLines = linesOf(mirror);
    // Whole means the same bytes as in the sound save. Where the key itself was damaged, the line
    // is filed under another name or not at all, and the value counts as damaged.
    const auto isWholeIn = [&](const auto& lines, const std::string& key) {
        return lines.contains(key) && lines.at(key) == soundLines.at(key);
    };
    // A figure is expected to survive if either copy has its line whole, even when different
    // copies save different figures.
    Progress kept = played;
    std::erase_if(kept, [&](const auto& figure) {
        const std::string& key = KEYS_OF_PROGRESS.at(figure.first);
        return !isWholeIn(saveLines, key) && !isWholeIn(mirrorLines, key);
    });
    expectNothingLost(kept);
    // Without the date of the last daily check, the start makes one, which pushes a notice and may count a
    // day in a row.
    const std::array<std::string, 3> date{"lastDay", "lastMonth", "lastYear"};
    // One part of the date lost in both copies is enough. With lastDay damaged in the save and
    // lastYear in the mirror, each is still whole in the other copy, and the date is not lost.
    const bool isDateLost = std::ranges::any_of(
        date, [&](auto& key) { return !isWholeIn(saveLines, key) && !isWholeIn(mirrorLines, key); });
    for (const auto& [key, value] : before.items()) {
        const bool isInSave = isWholeIn(saveLines, key);
        const bool isInMirror = isWholeIn(mirrorLines, key);
        // Compares what the started game holds in memory with the sound save, not with the files,
        // which the start may have written again.
        const bool isLost = Memory::getProperty(key) != value;
        tally.add("values damaged in one copy", isInSave != isInMirror);
        tally.add("values damaged in both copies", !isInSave && !isInMirror);
        tally.add("values lost", isLost);
        const bool followsTheDate =
            key == "notifications" || key == "daysInARow" || std::ranges::count(date, key) > 0;
        // A value may differ if both copies of it were damaged, or if the date was lost and the
        // value is one that the new daily check changes. Any other difference means that a whole
        // copy was passed over.
        EXPECT_FALSE(isLost && (isInSave || isInMirror) && !(isDateLost && followsTheDate))
            << key << " was whole in one copy";
    }
}

TEST_F(DamageEndurance, ADamagedSaveIsKeptAndCostsOnlyWhatItsDamageTouched) {
    runTrials(8, 400, [&](int number) {
        copyThePlayedGame();
        const std::string sound = read(SAVE_FILE);
        const auto played = Json::parse(read("progress")).get<Progress>();
        // Way 0 puts the same damage in save and mirror, and ways 1 to 5 damage the save alone.
        // Ways 6 and 7 damage the two independently, which is why the mutator is called once for
        // each, and have checks of their own.
        const int way = number % 8;
        if (way >= 6) { // the two apart, as two failing disks, or damage that still reads
            const std::string save = way == 6 ? mutator.flipped(sound, 0.001) : mutator.silently(sound);
            const std::string mirror = way == 6 ? mutator.flipped(sound, 0.001) : mutator.silently(sound);
            write(SAVE_FILE, save);
            write(MIRROR_FILE, mirror);
            boot(options);
            expectOnlyWhatBothLost(sound, save, mirror, played, tally);
            tally.add(way == 6 ? "both with bits flipped apart" : "both changed apart, and still reading");
            playAround();
            return;
        }
        const std::string bytes = way == 4   ? mutator.silently(sound)
                                  : way == 5 ? mutator.flipped(sound, 1e-5)
                                             : mutator.damaged(sound);
        const bool isMirrorSound = way != 0;
        write(SAVE_FILE, bytes);
        if (!isMirrorSound) {
            write(MIRROR_FILE, bytes);
        }
        boot(options);
        // A cut leaves a shorter beginning of the sound text, down to nothing at all. Such text no
        // longer parses as a whole, so what it still holds is gathered line by line.
        const bool isCut = bytes.size() < sound.size() && sound.starts_with(bytes);
        const Json damaged = isCut ? wholeLinesOf(bytes) : Json::parse(bytes, nullptr, false);
        // The bool counts as 0 or 1, so an object with "init" alone (1 > 1) or with nothing (0 >
        // 0) is no store, while "init" and one more value (2 > 1) is. Without a store no progress
        // is expected back.
        const bool isStore = damaged.is_object() && damaged.size() > damaged.contains("init");
        const Progress kept = isStore ? untouched(played, Json::parse(sound), damaged) : Progress{};
        // The file set aside shows that the start noticed the damage. It must hold the damaged
        // bytes unchanged. With a sound mirror all progress is then due, otherwise just what the
        // damage left alone.
        if (const auto aside = Files::read(folder / (SAVE_FILE + std::string(".damaged-1")))) {
            EXPECT_EQ(aside, bytes);
            expectNothingLost(isMirrorSound ? played : kept);
            tally.add(isMirrorSound      ? "loaded from the mirror"
                      : isCut && isStore ? "both cut short, what ended before the cut kept"
                      : isStore          ? "both mended, the rest kept"
                                         : "both kept, started anew");
        } else {
            // A sound mirror is always told from a damaged copy.
            EXPECT_TRUE(!isMirrorSound || bytes == sound) << "damage taken for a sound copy";
            // The played game was granted 120 stars, so a game that quietly started anew would be
            // caught here.
            EXPECT_GT(SharedInterface::getAmountOfUnlockedStars(), 100);
            expectNothingLost(kept);
            tally.add("still a saved game");
        }
        playAround();
    });
}

TEST_F(DamageEndurance, AnySaveThatIsMendedCanBePlayed) {
    runTrials(4, 300, [&](int) {
        Json save = Json::parse(read(SAVE_FILE));
        // Any object will do, even one whose values have the wrong types or are gone. Both files
        // get the same text, so the mirror cannot make good what the save lacks.
        mutateWithin(save, [](const Json& mutant) { return mutant.is_object(); });
        for (const char* file : {SAVE_FILE, MIRROR_FILE}) {
            write(file, save.dump());
        }
        boot(options);
        tally.add(fs::exists(folder / (SAVE_FILE + std::string(".damaged-1"))) ? "mended" : "sound");
        playAround();
    });
}

TEST_F(DamageEndurance, AnySaveThatLoadsCanBePlayed) {
    runTrials(4, 300, [&](int) {
        Json save = Json::parse(read(SAVE_FILE));
        // Keeps to mutants that pass the game's own check, so the odd values reach play as they
        // are. A missing "init" reads as null, which does not equal true.
        mutateWithin(save, [](const Json& mutant) {
            return mutant.value("init", Json()) == true && SaveFormat::isSound(mutant);
        });
        write(SAVE_FILE, save.dump());
        boot(options);
        playAround();
    });
}

TEST_F(DamageEndurance, DamageToAnyOtherFileCostsNoProgress) {
    const std::array files{"settings.json", "game_service.json", "reminders.json", "backend/settings.json",
                           "backend/players.sqlite"};
    // The trials take the files in turn: number 7 damages files[7 % 5], which is reminders.json.
    runTrials(files.size(), 200, [&](int number) {
        copyThePlayedGame();
        const std::string file = files[number % files.size()];
        write(file, mutator.damaged(read(file)));
        try {
            boot(options);
        } catch (const UsageError& refusal) {
            // The one refusal allowed is over settings.json, with a message that begins with its
            // path, and it must leave the save untouched. No game has started then, so there is
            // nothing to play.
            EXPECT_TRUE(std::string(refusal.what()).starts_with((folder / "settings.json").string()));
            EXPECT_EQ(Files::read(folder / SAVE_FILE), read(SAVE_FILE));
            tally.add("settings refused");
            return;
        }
        expectNothingLost(Json::parse(read("progress")));
        playAround();
        tally.add("played with a damaged " + file);
    });
}

TEST_F(DamageEndurance, ADamagedReplyChangesNothingWithoutConsentAndCanBePlayedWithIt) {
    runTrials(4, 300, [&](int number) {
        Json record = Json::parse(read("record"));
        record["objectId"] = "1";
        // Even trials send a well-formed reply whose record was mutated but can still be read. Odd
        // ones damage the text of the reply itself. The clock's answer is damaged in both.
        const bool isReadable = number % 2 == 0;
        if (isReadable) {
            mutateWithin(record, [](const Json& mutant) {
                try {
                    // The record must stay richer than a new game, which has 2000 coins, and keep
                    // its id. A record that cannot be read, or has no id, throws and is refused
                    // like the others.
                    return make<CloudRecord>(mutant)->totalCoins > 2000 && mutant.at("objectId") == "1";
                } catch (const std::exception&) {
                    return false;
                }
            });
        }
        const std::string lookup = Json{{"totalObjects", 1}, {"data", Json::array({record})}}.dump();
        StubServer cloud;
        StubServer clock;
        cloud.answer({.body = isReadable ? lookup : mutator.damaged(lookup)});
        clock.answer({.body = mutator.damaged(
                          R"({"date": "Wednesday, 12 June", "hours": "15", "minutes": 0, "seconds": 0})")});
        write("settings.json", Json{{"backendUrl", cloud.address()},
                                    {"backendSecretKey", "key"},
                                    {"timeServiceUrl", clock.address()}}
                                   .dump());

        options.game.os = "iPhone";
        boot(options).perform([] { Http::drain(); });
        // The played game was not copied, so these are the figures of a new game. They must still
        // stand while the player has not agreed to the restore.
        run("expect credits == 2000 \n expect stars == 0");
        tally.add(app().loadedObj ? "offered and restored" : "not offered");
        if (app().loadedObj) {
            game->perform([&] { app().handleYesOption(PopUpWindow::CLOUD_SAVE_TITLE); });
            run("until popup ==");
        }
        playAround();
        // The game ends before the two servers do, as they are locals of this trial that it was
        // given the addresses of.
        game.reset();
    });
}

using SongEndurance = Trials;

// A song loops, so one with no sound left in it could keep the mixer busy for ever.
TEST_F(SongEndurance, ADamagedSongPlaysOrIsRefusedAndCanBeStopped) {
    const std::string song = Files::read(Device::current().applicationDirectory / "Sounds/Mus1.mp3").value();
    runTrials(4, 200, [&](int) {
        // Spreads the lengths evenly by magnitude, so that short scraps come up as often as long
        // ones. For a song of 1,000,000 bytes, a fraction of 0 gives about 251 bytes, 0.5 about
        // 15,800 and 1 the whole song.
        const auto length = static_cast<std::size_t>(std::pow(song.size(), 0.4 + 0.6 * fraction()));
        std::ofstream(folder / "Mus2.mp3") << Mutator(chance).damaged(song.substr(0, length));
        // Must be set before the output opens. SDL's dummy driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const Audio::Output output;
        output.waitUntilOpen();
        // Either answer is right. The trial is about getting through the pause and out of
        // stopMusic, whatever the mixer made of the song.
        tally.add(Audio::playMusic(folder / "Mus2.mp3") ? "played" : "refused");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Audio::stopMusic();
    });
}

} // namespace
} // namespace zorvane
