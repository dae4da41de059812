/*
 * Checks how a Clip behaves with small pieces of SVG that the tests write themselves: children and
 * frames, motion and scripts, errors, pixels and text. addClip turns a body into a clip to act on,
 * and writeSymbol makes a file that other art can refer to by name, so Hat and Kit are written
 * before the clips that use them.
 */
#include "runtime/art_error.hpp"
#include "runtime/runtime_fixture.hpp"
#include "runtime/snapshot.hpp"

#include <gmock/gmock.h>

namespace zorvane {
namespace {

using ClipTest = RuntimeTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST_F(ClipTest, AChildOnTwoFramesKeepsItsStateAndOthersComeAndGo) {
    writeSymbol("Hat", R"(<g data-frame="1"/><g data-frame="2" data-label="Crown "/>)");
    Clip& member = addClip(R"svg(
        <g data-frame="1"><g data-name="bird"/><use data-name="hat" href="Hat.svg" y="-70"/></g>
        <g data-frame="2"><use data-name="hat" href="Hat.svg" transform="translate(5 -60) scale(-1 1)"/></g>)svg");
    // The hat is placed on both frames, so it must remain one child: it keeps the frame chosen
    // here, while its position and scale follow the art of the new frame.
    member.child("hat").gotoAndStop("Crown ");
    // A child added by code belongs to no frame, so it stays when the bird goes, and comes last in
    // the order.
    member.add<Clip>().name = "sparkle";

    member.gotoAndStop(2);
    EXPECT_EQ(member.child("hat").currentLabel(), "Crown ");
    EXPECT_EQ(member.child("hat").position(), (Point{5, -60}));
    EXPECT_EQ(member.child("hat").scaleX, -1);
    EXPECT_FALSE(member.find("bird"));

    member.gotoAndStop(1);
    EXPECT_THAT(member.children(),
                testing::ElementsAre(member.find("bird"), member.find("hat"), member.find("sparkle")));
}

TEST_F(ClipTest, PlaysMotionBetweenKeysAndRunsScriptsOnlyWhenPlaying) {
    Clip& clip = addClip(R"(<g data-name="wing" data-ease="linear" data-keys="5: x 40 alpha 0"/>)");
    int calls = 0;
    clip.addFrameScript(5, [&] { ++calls; });
    // Landing on frame 5 by gotoAndStop must not run its script, so the single call counted below
    // comes from playing.
    clip.gotoAndStop(5);
    clip.gotoAndPlay(1);
    // Two steps from frame 1 reach frame 3, halfway to the key on frame 5: x is 20 of 40 and alpha
    // is 0.5. Three more steps pass frames 4 and 5 and wrap round to 1.
    run(2);
    EXPECT_EQ(clip.child("wing").x, 20);
    EXPECT_EQ(clip.child("wing").alpha, 0.5);
    run(3);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClipTest, WhatTheArtLacksIsAnErrorThatNamesIt) {
    Clip& clip = addClip("");
    EXPECT_THAT([&] { clip.child("btnOk"); }, ThrowsMessage<ArtError>(HasSubstr("btnOk")));
    EXPECT_THAT([&] { clip.gotoAndStop(7); }, ThrowsMessage<ArtError>(HasSubstr("frame 7")));
    EXPECT_THAT([&] { clip.gotoAndStop("Crown"); }, ThrowsMessage<ArtError>(HasSubstr("Crown")));

    const std::pair<std::string, std::string> brokenFiles[] = {
        {"<g>", "Broken"},
        {R"(<use href="#leaf"/>)", "leaf"},
        {R"svg(<circle r="4" fill="url(#sky)"/>)svg", "sky"},
        {R"(<use href="Nowhere.svg"/>)", "Nowhere"},
        {R"(<g data-frame="0"/>)", "frames"},
        {R"(<g data-keys="3: wobble 2"/>)", "wobble"},
        {R"(<g data-name="a" data-class="Unheard"/>)", "Unheard"}};
    for (const auto& [body, named] : brokenFiles) {
        const std::string name = writeSymbol("Broken" + named, body);
        // Broken art must be reported when the clip is made, not later when it is first drawn or
        // played.
        EXPECT_THAT([&] { make<Clip>(name); }, ThrowsMessage<ArtError>(HasSubstr(named)));
    }
}

TEST_F(ClipTest, BoundsAndPixelsComeFromTheArt) {
    writeSymbol("Kit", R"(<defs><circle id="dot" r="10"/></defs>)");
    Clip& clip = addClip(R"svg(
        <g fill="#f00"><use data-name="dot" href="Kit.svg#dot" x="20" y="20"/></g>
        <rect data-name="hitBox" class="hit" x="40" width="10" height="30"/>
        <g data-name="window" data-mask="0 40 10 10"><rect y="40" width="60" height="10" fill="#00f"/></g>)svg");
    EXPECT_NEAR(clip.child("dot").width(), 20, 0.1);
    EXPECT_EQ(clip.child("hitBox").stageBounds(), (Rect{40, 0, 10, 30}));

    Image image(64, 64);
    drawInto(image, clip);
    // The pixels are ARGB. The dot has no colour of its own and takes the red of the group around
    // it.
    EXPECT_EQ(image.at(20, 20), 0xFFFF0000);
    EXPECT_EQ(image.at(5, 45), 0xFF0000FF);
    EXPECT_EQ(image.at(45, 10), 0) << "a hit box is never drawn";
    // The blue bar is 60 wide, but the mask shows only x from 0 to 10, so (5, 45) is blue and (30,
    // 45) stays empty.
    EXPECT_EQ(image.at(30, 45), 0) << "outside the mask";
    EXPECT_THAT(encodeJpeg(image, 100), testing::StartsWith("\xFF\xD8\xFF"));
}

TEST_F(ClipTest, TextFitsItsBoxAndSurvivesAnyMarkUp) {
    Clip& clip = addClip(R"(<text data-name="msg" font-size="40" data-width="300" data-height="100"/>)");
    TextField& message = clip.text("msg");
    // A stray closing tag is dropped, br starts a new line, and a tag that never ends is kept as
    // plain text.
    message.setHtmlText(R"(Get <font color="#AA0000"><b>5</b></font> &amp; go<br></b>on<font)");
    EXPECT_EQ(message.text(), "Get 5 & go\non<font");
    EXPECT_EQ(message.numLines(), 2);

    // Escaped text comes back letter for letter, even where it looks like a tag or an entity. The
    // byte FF is not valid UTF-8 and becomes the replacement character.
    message.setHtmlText("Player: " + TextField::escape("<b>&lt;\xFF"));
    EXPECT_EQ(message.text(), "Player: <b>&lt;\uFFFD");

    message.setText("You can only download 4 songs at the same time. Please wait a few seconds!");
    // The lower limit catches text that has been shrunk far more than the box requires; the upper
    // ones allow 5 points over 300 by 100.
    EXPECT_GT(message.width(), 200);
    EXPECT_LE(message.width(), 305);
    EXPECT_LE(message.height(), 105);
}

} // namespace
} // namespace zorvane
