#include "runtime/text_field.hpp"

#include "runtime/svg_values.hpp"
#include "runtime/text_layout.hpp"

#include <algorithm>

namespace zorvane {

namespace {

constexpr int BLANK_SPACING = 11; // points

constexpr std::pair<char, std::string_view> ENTITIES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};

// Pango refuses a whole text for one bad byte.
std::string validUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return Handle<gchar, g_free>(g_utf8_make_valid(text.data(), std::ssize(text))).get();
}

// Takes one character, or the entity that stands for one, off the front of the text.
char takeCharacter(std::string_view& html) {
    for (const auto& [character, entity] : ENTITIES) {
        if (html.starts_with(entity)) {
            html.remove_prefix(entity.size());
            return character;
        }
    }
    const char first = html.front();
    html.remove_prefix(1);
    return first;
}

// Pango's mark-up for a character, which works round two quirks of the font.
std::string legibleForm(char character) {
    switch (character) {
    case '0': // it has a dot and reads as an 8 when outlined; the O is the same without one
        return "O";
    case '_': // they run into one line, and cannot be counted
        return "<span letter_spacing='" + std::to_string(BLANK_SPACING * PANGO_SCALE) + "'>_</span>";
    default:
        return TextField::escape({&character, 1});
    }
}

// Pango's opening tag for one of ours, given as the words between its angle brackets.
std::string spanFor(const std::vector<std::string_view>& words) {
    if (words[0] == "b") {
        return "<span weight='800'>";
    }
    const auto color =
        std::ranges::find_if(words, [](std::string_view word) { return svg::color(word).has_value(); });
    return color == words.end() ? "<span>" : "<span color='" + std::string(*color) + "'>";
}

} // namespace

TextField::TextField(const TextStyle& style, std::string_view text) : look(style) {
    isDecoration = true;
    setText(text);
}

std::string TextField::escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto entity = std::ranges::find(ENTITIES, c, &std::pair<char, std::string_view>::first);
        escaped += entity != std::end(ENTITIES) ? entity->second : std::string_view(&c, 1);
    }
    return escaped;
}

void TextField::setText(std::string_view text) {
    setHtmlText(escape(text));
}

void TextField::setHtmlText(std::string_view source) {
    const std::string valid = validUtf8(source);
    std::string_view html = valid;
    std::string converted;
    int openSpans = 0;
    plain.clear();
    while (!html.empty()) {
        const std::size_t end = html.front() == '<' ? html.find('>') : std::string_view::npos;
        if (end == std::string_view::npos) {
            plain += takeCharacter(html);
            converted += legibleForm(plain.back());
            continue;
        }
        const bool closes = html.starts_with("</");
        const auto words = svg::split(html.substr(0, end), "</ =\"'");
        html.remove_prefix(end + 1);
        const std::string_view tag = words.empty() ? "" : words[0];
        if (tag == "br") {
            plain += '\n';
            converted += '\n';
        } else if ((tag == "b" || tag == "font") && (!closes || openSpans > 0)) {
            converted += closes ? "</span>" : spanFor(words);
            openSpans += closes ? -1 : 1;
        }
    }
    for (; openSpans > 0; --openSpans) {
        converted += "</span>";
    }
    if (converted != markup) {
        markup = std::move(converted);
        quad.reset();
    }
}

void TextField::setTextColor(Color color) {
    if (std::exchange(look.color, color) != color) {
        quad.reset();
    }
}

void TextField::setFontSize(double points) {
    if (std::exchange(look.size, points) != points) {
        quad.reset();
    }
}

void TextField::setLineWidth(double points) {
    if (std::exchange(look.width, points) != points) {
        quad.reset();
    }
}

double TextField::shownFontSize() const {
    return layout().shownSize();
}

int TextField::numLines() const {
    return layout().lineCount();
}

bool TextField::hasEveryGlyph() const {
    return layout().missingGlyphs() == 0;
}

const TextLayout& TextField::layout() const {
    return static_cast<const TextLayout&>(*content()->artwork);
}

const Quad* TextField::content() const {
    if (!quad) {
        quad.emplace();
        quad->artwork = TextLayout::of(look, markup);
        quad->bounds = quad->artwork->bounds();
    }
    return &*quad;
}

} // namespace zorvane
