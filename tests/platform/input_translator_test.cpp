#include "platform/input_translator.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

using Kind = InputEvent::Kind;

SDL_Event touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event mouse(Uint32 type, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.y = y;
    }
    return event;
}

SDL_Event key(SDL_Scancode scancode, bool isDown) {
    SDL_Event event{};
    event.key.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = isDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    return event;
}

TEST(InputTranslator, KeepsTouchesApartAndAllowsForMargins) {
    InputTranslator translator;
    translator.setWindow({1000, 640}, {0, -256, 768, 1280}); // half size, between margins of 308

    const auto first = translator.translate(touch(SDL_FINGERDOWN, 77, 0.308F, 0));
    const auto second = translator.translate(touch(SDL_FINGERDOWN, 78, 0.5F, 1));
    ASSERT_TRUE(first && second);
    EXPECT_LT((first->position - Point{0, -256}).length(), 2.5);
    EXPECT_LT((second->position - Point{384, 1024}).length(), 2.5);

    EXPECT_EQ(translator.translate(touch(SDL_FINGERUP, 77, 0, 0))->finger, first->finger);
    EXPECT_NE(translator.translate(touch(SDL_FINGERDOWN, 79, 0, 0))->finger, second->finger);
    EXPECT_EQ(translator.translate(touch(SDL_FINGERMOTION, 78, 0, 0))->finger, second->finger);
}

TEST(InputTranslator, AShakyClickStaysPutAndASlowDragBeginsWithALongStep) {
    InputTranslator translator;
    translator.setWindow({768, 1024}, {0, 0, 768, 1024});
    const Point pressed = translator.translate(mouse(SDL_MOUSEBUTTONDOWN, 500)).value().position;
    EXPECT_FALSE(translator.translate(mouse(SDL_MOUSEMOTION, 512)));
    EXPECT_EQ(translator.translate(mouse(SDL_MOUSEBUTTONUP, 512)).value().position, pressed);

    translator.translate(mouse(SDL_MOUSEBUTTONDOWN, 500));
    std::vector<double> steps;
    for (int y = 499; y > 400; --y) {
        if (const auto move = translator.translate(mouse(SDL_MOUSEMOTION, y))) {
            steps.push_back(pressed.y - move->position.y);
        }
    }
    EXPECT_GT(steps.at(0), 10) << "or a menu would open the entry by which it was dragged";
    EXPECT_EQ(steps.at(1), steps.at(0) + 1);
    EXPECT_EQ(translator.translate(mouse(SDL_MOUSEMOTION, 500)).value().position, pressed);
}

TEST(InputTranslator, HoldsADirectionWhileEitherOfItsKeysIsDown) {
    InputTranslator translator;
    EXPECT_EQ(translator.translate(key(SDL_SCANCODE_A, true))->kind, Kind::KeyDown);
    EXPECT_FALSE(translator.translate(key(SDL_SCANCODE_A, true))) << "a repeat";
    EXPECT_FALSE(translator.translate(key(SDL_SCANCODE_LEFT, true)));
    EXPECT_FALSE(translator.translate(key(SDL_SCANCODE_A, false)));
    const auto released = translator.translate(key(SDL_SCANCODE_LEFT, false));
    ASSERT_TRUE(released);
    EXPECT_EQ(released->kind, Kind::KeyUp);
    EXPECT_EQ(released->key, Key::Left);
}

} // namespace
} // namespace zorvane
