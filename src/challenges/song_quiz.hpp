// The questions of the emoji quiz: the band's 49 songs and ten that it has yet to record.
#pragma once

#include <array>
#include <string_view>

namespace zorvane {

// One song and the three emojis that stand for it. Twenty rows of three give 60 places for 59
// songs, so the last place repeats the first entry, and a change to that entry has to be made in
// both. A new song needs a row whose other titles its emojis don't fit; the same emoji may come
// back in another row, as the moon does for Moon Cheese and Goodnight Whale.
struct QuizSong {
    std::string_view title;
    // Each emoji is a string because some take several code points, such as the pirate flag and
    // the polar bear. A song with fewer than three still compiles and leaves empty strings in the
    // rest, while a fourth is an error.
    std::array<std::string_view, 3> emojis;
};

// The width of a row as well as the number of options. Raising it to 4 would still compile, but
// with an empty title in the last place of each present row until a fourth song is added.
inline constexpr int QUIZ_OPTIONS = 3;

// Whichever song of a row is asked, the row's titles are the options. So no emoji may suit two of them.
using QuizRow = std::array<QuizSong, QUIZ_OPTIONS>;

// The first song also fills the last place.
inline constexpr std::array<QuizRow, 20> SONG_LIST{{
    {{{"Pancake Rocket", {"🥞", "🚀", "⭐"}},
      {"Cupcake Comet", {"🧁", "☄️", "✨"}},
      {"Strawberry Satellite", {"🍓", "🛰️", "🌍"}}}},
    {{{"Disco Dinosaur", {"🪩", "🕺", "🦖"}},
      {"Dragon Birthday Cake", {"🐉", "🎉", "🎂"}},
      {"Campfire Crocodile", {"⛺", "🔥", "🐊"}}}},
    {{{"Pirate Pajama Party", {"🏴‍☠️", "🛌", "🥳"}},
      {"Ghost Bus Stop", {"👻", "🚌", "🛑"}},
      {"Vampire Toothbrush", {"🧛", "🦷", "🪥"}}}},
    {{{"Bubblegum Volcano", {"🫧", "🍬", "🌋"}},
      {"Popcorn Tornado", {"🌽", "🍿", "🌪️"}},
      {"Watermelon Waves", {"🍉", "🌊", "🏄"}}}},
    {{{"Skateboard Snail", {"🛹", "🐌", "💨"}},
      {"Turtle Taxi", {"🐢", "🚕", "🚦"}},
      {"Sleepy Sloth Alarm", {"😴", "🦥", "⏰"}}}},
    {{{"Robot Picnic", {"🤖", "🧺", "🥪"}},
      {"Alien Ice Cream", {"👽", "🧊", "🍦"}},
      {"Wizard Laundry Day", {"🧙", "👕", "🧼"}}}},
    {{{"Pineapple Helicopter", {"🍍", "🚁", "🌴"}},
      {"Taco Tractor", {"🌮", "🚜", "🌾"}},
      {"Midnight Pizza Train", {"🕛", "🍕", "🚂"}}}},
    {{{"Snowman Beach Day", {"⛄", "🏖️", "☀️"}},
      {"Polar Bear Sunglasses", {"❄️", "🐻‍❄️", "🕶️"}},
      {"Penguin Post Office", {"🐧", "✉️", "📮"}}}},
    {{{"Cactus Cowboy", {"🌵", "🤠", "🐎"}},
      {"Donut Detective", {"🍩", "🕵️", "🔍"}},
      {"Sunflower Selfie", {"🌻", "🤳", "😁"}}}},
    {{{"Octopus Drum Solo", {"🐙", "🥁", "🎶"}},
      {"Golden Goose Guitar", {"🥇", "🪿", "🎸"}},
      {"Monkey Trumpet Parade", {"🐒", "🎺", "🎊"}}}},
    {{{"Rainbow Sneakers", {"🌈", "👟", "👟"}},
      {"Lemonade Umbrella", {"🍋", "🥤", "☂️"}},
      {"Hedgehog Balloon", {"🦔", "🎈", "💥"}}}},
    {{{"Honeybee Highway", {"🍯", "🐝", "🛣️"}},
      {"Butterfly Telescope", {"🦋", "🔭", "🪐"}},
      {"Spider Sock Shop", {"🕷️", "🧦", "🛍️"}}}},
    {{{"Thunder Tiger", {"⛈️", "⚡", "🐯"}},
      {"Kangaroo Karate", {"🦘", "🥋", "👊"}},
      {"Koala Kite", {"🐨", "🪁", "💨"}}}},
    {{{"Piggy Bank Boogie", {"🐷", "💰", "💃"}},
      {"Hippo Ballet", {"🦛", "🩰", "🎀"}},
      {"Circus Flamingo", {"🎪", "🤹", "🦩"}}}},
    {{{"Mermaid Motorbike", {"🧜‍♀️", "🏍️", "🐚"}},
      {"Unicorn Fire Truck", {"🦄", "🔥", "🚒"}},
      {"Llama Roller Coaster", {"🦙", "🎢", "😱"}}}},
    {{{"Spaghetti Castle", {"🍝", "🏰", "👑"}},
      {"Moon Cheese", {"🌙", "🧀", "🐭"}},
      {"Carrot Canoe", {"🥕", "🛶", "🏞️"}}}},
    {{{"Frog Prince Football", {"🐸", "🤴", "⚽"}},
      {"Camel on Skis", {"🐫", "🎿", "🏔️"}},
      {"Panda Yo-yo", {"🐼", "🪀", "🎋"}}}},
    {{{"Owl Library Card", {"🦉", "📚", "💳"}},
      {"Peacock Paintbrush", {"🦚", "🖌️", "🎨"}},
      {"Giraffe Scarf", {"🦒", "🧣", "🧶"}}}},
    {{{"Bathtub Shark", {"🛁", "🦈", "🧽"}},
      {"Goodnight Whale", {"🌙", "💤", "🐳"}},
      {"Lobster Bowling", {"🦞", "🎳", "🏆"}}}},
    {{{"Zebra Piano Lesson", {"🦓", "🎹", "📖"}},
      {"Broccoli Saxophone", {"🥦", "🎷", "🎵"}},
      {"Pancake Rocket", {"🥞", "🚀", "⭐"}}}},
}};

} // namespace zorvane
