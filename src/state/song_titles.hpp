// The band's songs. Title i names product i of the songs category and the track "Mus" + (i + 1).
#pragma once

#include <array>
#include <string_view>

namespace zorvane {

inline constexpr std::array<std::string_view, 49> SONG_TITLES{
    "Pancake Rocket",        // Mus1
    "Disco Dinosaur",        // Mus2
    "Pirate Pajama Party",   // Mus3
    "Bubblegum Volcano",     // Mus4
    "Skateboard Snail",      // Mus5
    "Robot Picnic",          // Mus6
    "Pineapple Helicopter",  // Mus7
    "Snowman Beach Day",     // Mus8
    "Popcorn Tornado",       // Mus9
    "Midnight Pizza Train",  // Mus10
    "Cactus Cowboy",         // Mus11
    "Octopus Drum Solo",     // Mus12
    "Rainbow Sneakers",      // Mus13
    "Ghost Bus Stop",        // Mus14
    "Dragon Birthday Cake",  // Mus15
    "Honeybee Highway",      // Mus16
    "Penguin Post Office",   // Mus17
    "Watermelon Waves",      // Mus18
    "Wizard Laundry Day",    // Mus19
    "Thunder Tiger",         // Mus20
    "Piggy Bank Boogie",     // Mus21
    "Kangaroo Karate",       // Mus22
    "Lemonade Umbrella",     // Mus23
    "Sleepy Sloth Alarm",    // Mus24
    "Alien Ice Cream",       // Mus25
    "Campfire Crocodile",    // Mus26
    "Donut Detective",       // Mus27
    "Mermaid Motorbike",     // Mus28
    "Spaghetti Castle",      // Mus29
    "Koala Kite",            // Mus30
    "Golden Goose Guitar",   // Mus31
    "Frog Prince Football",  // Mus32
    "Moon Cheese",           // Mus33
    "Llama Roller Coaster",  // Mus34
    "Owl Library Card",      // Mus35
    "Taco Tractor",          // Mus36
    "Bathtub Shark",         // Mus37
    "Circus Flamingo",       // Mus38
    "Strawberry Satellite",  // Mus39
    "Vampire Toothbrush",    // Mus40
    "Hedgehog Balloon",      // Mus41
    "Turtle Taxi",           // Mus42
    "Cupcake Comet",         // Mus43
    "Polar Bear Sunglasses", // Mus44
    "Butterfly Telescope",   // Mus45
    "Monkey Trumpet Parade", // Mus46
    "Unicorn Fire Truck",    // Mus47
    "Sunflower Selfie",      // Mus48
    "Goodnight Whale",       // Mus49
};

} // namespace zorvane
