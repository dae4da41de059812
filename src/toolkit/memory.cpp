#include "toolkit/memory.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"

#include <map>
#include <nlohmann/json.hpp>

namespace zorvane::Memory {

namespace fs = std::filesystem;

namespace {

constexpr int RETRY_TICKS = 5 * TICKS_PER_SECOND;
constexpr std::size_t ROOM_FOR_A_COMMIT_BYTES = 256 * 1024; // two drafts of a saved game, with some to spare
const std::string INIT_KEY = "init";

// Values are kept as text, so that a commit encodes only what has changed.
struct Entry {
    std::string text = "null";
    std::function<std::optional<Json>()> changes;
};

struct Store {
    fs::path primary; // empty while closed
    fs::path mirror;
    std::map<std::string, Entry> entries;
    std::string bytesOnDisk;
    bool isChanged = false;
    std::optional<std::int64_t> retryTick; // set while the disk is behind
};

Store store;

fs::path fileOf(const std::string& name) {
    return Device::current().storageDirectory / (name + ".json");
}

std::string encode(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const std::string& currentText(Entry& entry) {
    if (entry.changes) {
        if (const auto value = entry.changes()) {
            entry.text = encode(*value);
        }
    }
    return entry.text;
}

std::string currentBytes() {
    std::string bytes = "{";
    for (auto& [key, entry] : store.entries) {
        bytes.append(bytes.size() > 1 ? ",\n" : "\n")
            .append(encode(key))
            .append(": ")
            .append(currentText(entry));
    }
    return bytes + "\n}\n";
}

bool isPresent(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

// One of the two files as it was found.
struct Copy {
    fs::path file;
    bool isPresent = false;
    std::optional<Json> document; // none unless it holds a store
    std::vector<std::string> mended;

    bool isSound() const { return document && mended.empty(); }
};

// A store is an object that holds something more than its mark. Without the mark it is still a store,
// marked anew.
Copy examine(const fs::path& file, Mender mend) {
    Copy copy;
    copy.file = file;
    copy.isPresent = isPresent(file);
    Json document = Json::parse(Files::read(file).value_or(""), nullptr, false);
    if (!document.is_object() ||
        std::ranges::none_of(document.items(), [](const auto& item) { return item.key() != INIT_KEY; })) {
        return copy;
    }
    if (document.value(INIT_KEY, Json()) != true) {
        document[INIT_KEY] = true;
        copy.mended.push_back(INIT_KEY);
    }
    if (mend) {
        std::ranges::move(mend(document), std::back_inserter(copy.mended));
    }
    copy.document = std::move(document);
    return copy;
}

// The file also keeps its own name until a commit replaces it. Were it moved, a crash before that commit
// would look like a first run and cost the mirror.
void setAside(const fs::path& file) {
    fs::path aside;
    for (int number = 1; aside.empty() || isPresent(aside); ++number) {
        aside = file.string() + ".damaged-" + std::to_string(number);
    }
    std::error_code error;
    fs::create_hard_link(file, aside, error);
    if (error) {
        fs::copy_file(file, aside, error);
    }
}

// Of two damaged or missing copies, the one that loses the least. Nothing when neither holds a store.
const Copy* recover(const Copy& primary, const Copy& mirror) {
    for (const Copy* copy : {&primary, &mirror}) {
        if (copy->isPresent && !copy->isSound()) {
            setAside(copy->file);
        }
    }
    const Copy* chosen = nullptr;
    for (const Copy* copy : {&primary, &mirror}) {
        if (copy->document && (!chosen || copy->mended.size() < chosen->mended.size())) {
            chosen = copy;
        }
    }
    const std::string name = primary.file.string();
    if (!chosen) {
        if (primary.isPresent || mirror.isPresent) {
            Log::warn(name + " is damaged and has no good mirror: set it aside and started anew");
        }
        return nullptr;
    }
    if (chosen == &mirror) {
        Log::warn(name + (primary.isPresent ? " is damaged: set it aside and loaded its mirror"
                                            : " is missing: loaded its mirror and wrote it again"));
    }
    for (const std::string& key : chosen->mended) {
        Log::warn(chosen->file.string() + " holds a value of \"" + key +
                  "\" that cannot be used: set the file aside and loaded the rest");
    }
    return chosen;
}

void adopt(const Json& document) {
    for (const auto& [key, value] : document.items()) {
        store.entries[key].text = encode(value);
    }
}

} // namespace

bool testAvailability() {
    const fs::path probe = fileOf("connectionTest");
    return Files::hasRoom(probe, ROOM_FOR_A_COMMIT_BYTES) && Files::replace(probe, encode({{"info", "Ok."}}));
}

bool initObject(const std::string& name, Mender mend) {
    if (store.primary == fileOf(name)) {
        commit();
        if (store.retryTick) { // memory is ahead of the disk
            for (auto& [key, entry] : store.entries) {
                entry = {currentText(entry), nullptr};
            }
            return true;
        }
    }
    store = {};
    store.primary = fileOf(name);
    store.mirror = fileOf(name + "mirror");
    for (const fs::path& file : {store.primary, store.mirror}) {
        Files::keepPrivate(file); // before a damaged copy is set aside, which may share its inode
    }
    const Copy primary = examine(store.primary, mend);
    Copy mirror;
    const Copy* loaded = &primary;
    if (!primary.isSound()) {
        mirror = examine(store.mirror, mend);
        loaded = recover(primary, mirror);
    }
    if (loaded) {
        adopt(*loaded->document);
    }
    if (const auto bytes = Files::read(store.primary); bytes && bytes == Files::read(store.mirror)) {
        store.bytesOnDisk = *bytes;
    }
    setFlag(INIT_KEY, true);
    return loaded != nullptr;
}

Json getProperty(const std::string& key) {
    const auto found = store.entries.find(key);
    return found == store.entries.end() ? Json() : Json::parse(currentText(found->second));
}

void setProperty(const std::string& key, const Json& value) {
    if (!store.primary.empty()) {
        store.entries[key].text = encode(value);
        markChanged();
    }
}

bool getFlag(const std::string& key) {
    return getProperty(key) == true;
}

void setFlag(const std::string& key, bool value) {
    setProperty(key, value);
}

std::string getText(const std::string& key) {
    const Json value = getProperty(key);
    return value.is_string() ? value.get<std::string>() : "";
}

void setText(const std::string& key, const std::string& value) {
    setProperty(key, value);
}

void holdProperty(const std::string& key, std::function<std::optional<Json>()> changes) {
    store.entries[key].changes = std::move(changes);
    markChanged();
}

void markChanged() {
    store.isChanged = !store.primary.empty();
}

void commit() {
    if (!store.isChanged && !(store.retryTick && Clock::ticks() >= *store.retryTick)) {
        return;
    }
    store.isChanged = false;
    std::string bytes = currentBytes();
    if (bytes == store.bytesOnDisk || Files::replaceAll({store.mirror, store.primary}, bytes)) {
        store.bytesOnDisk = std::move(bytes);
        store.retryTick.reset();
        return;
    }
    if (!store.retryTick) {
        Log::warn("cannot write " + store.primary.string() + ": will keep trying");
    }
    store.retryTick = Clock::ticks() + RETRY_TICKS;
}

} // namespace zorvane::Memory
