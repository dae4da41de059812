#include "toolkit/memory.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "toolkit/save_reader.hpp"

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
    bool isStartedAnew = false;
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
    bool isWellFormed = true;
    bool isCut = false;                    // values of it were lost, as where it was cut short
    std::vector<SaveReader::Fault> faults; // where they were lost
    std::vector<std::string> mended;       // of the values that it holds
    std::vector<std::string> rewritten;    // lines on values read as they were meant, and written anew
    std::size_t lost = 0;                  // values that the mender put in place of lost ones
    std::size_t size = 0;                  // in bytes

    bool isSound() const { return document && isWellFormed && mended.empty(); }
    // What would have to be made up, were it loaded.
    std::size_t cost() const { return mended.size() + lost; }
};

// A store is an object that holds something more than its mark, and that the mender takes for one. Without
// the mark it is still a store, marked anew. Of a file that does not read as a whole, every value that reads
// counts.
Copy examine(const fs::path& file, Mender mend) {
    Copy copy;
    copy.file = file;
    copy.isPresent = isPresent(file);
    const std::string text = Files::read(file).value_or("");
    copy.size = text.size();
    SaveReader::Reading reading = SaveReader::read(text);
    copy.isWellFormed = reading.isStrict && reading.faults.empty();
    copy.isCut = !reading.faults.empty();
    copy.faults = std::move(reading.faults);
    Json document = std::move(reading.document).value_or(Json());
    if (!document.is_object() ||
        std::ranges::none_of(document.items(), [](const auto& item) { return item.key() != INIT_KEY; })) {
        return copy;
    }
    std::vector<Mend> mended;
    if (document.value(INIT_KEY, Json()) != true) {
        mended.push_back({INIT_KEY});
    }
    const Json found = document;
    document[INIT_KEY] = true;
    if (mend) {
        auto mends = mend(document, copy.isCut);
        if (!mends) {
            return copy;
        }
        std::ranges::move(*mends, std::back_inserter(mended));
    }
    const auto isDamaged = [&](const std::string& key) {
        return std::ranges::count(copy.faults, key, &SaveReader::Fault::member) > 0;
    };
    // Values lost with the text around them are not told one by one.
    for (Mend& value : mended) {
        if (!value.isLost) {
            copy.rewritten.push_back(copy.file.string() + " " + value.how);
        } else if (copy.isCut && (!found.contains(value.key) || isDamaged(value.key))) {
            ++copy.lost;
        } else {
            copy.mended.push_back(std::move(value.key));
        }
    }
    copy.document = std::move(document);
    return copy;
}

bool isOnlyCut(const Copy& copy) {
    return std::ranges::all_of(copy.faults, &SaveReader::Fault::isCut);
}

// Such as: a byte that is no UTF-8 at byte 1200, in "awards"; and a word that is no value at byte 3000.
std::string faultsOf(const Copy& copy) {
    std::string told;
    for (const SaveReader::Fault& fault : copy.faults) {
        told += (told.empty() ? "" : "; and ") + fault.what + " at byte " + std::to_string(fault.at) +
                (fault.member.empty() ? "" : ", in \"" + fault.member + "\"");
    }
    return told;
}

// The file also keeps its own name until a commit replaces it. Were it moved, a crash before that commit
// would look like a first run and cost the mirror. Answers where it was kept.
fs::path setAside(const fs::path& file) {
    fs::path aside;
    for (int number = 1; aside.empty() || isPresent(aside); ++number) {
        aside = file.string() + ".damaged-" + std::to_string(number);
    }
    std::error_code error;
    fs::create_hard_link(file, aside, error);
    if (error) {
        fs::copy_file(file, aside, error);
    }
    return aside;
}

// Of two damaged or missing copies, the one that loses the least: of two alike, the one that read further.
// Nothing when neither holds a store.
const Copy* recover(const Copy& primary, const Copy& mirror) {
    std::map<const Copy*, std::string> asides;
    for (const Copy* copy : {&primary, &mirror}) {
        if (copy->isPresent && !copy->isSound()) {
            asides[copy] = setAside(copy->file).string();
        }
    }
    const auto isBetter = [](const Copy& copy, const Copy& than) {
        if (copy.cost() != than.cost()) {
            return copy.cost() < than.cost();
        }
        return than.isCut && (!copy.isCut || copy.size > than.size);
    };
    const Copy* chosen = nullptr;
    for (const Copy* copy : {&primary, &mirror}) {
        if (copy->document && (!chosen || isBetter(*copy, *chosen))) {
            chosen = copy;
        }
    }
    const std::string name = primary.file.string();
    if (!chosen) {
        if (!asides.empty()) {
            std::string kept;
            for (const auto& [copy, aside] : asides) {
                kept += (kept.empty() ? "" : " and ") + aside;
            }
            Log::warn(name + " is damaged and has no good mirror: kept as " + kept + ", and started anew");
            store.isStartedAnew = true;
        }
        return nullptr;
    }
    if (chosen == &mirror) {
        Log::warn(name + (primary.isPresent ? " is damaged: set it aside and loaded its mirror"
                                            : " is missing: loaded its mirror and wrote it again"));
    }
    if (!chosen->isWellFormed) {
        const std::string& aside = asides[chosen];
        Log::warn(
            chosen->file.string() + " " +
            (!chosen->isCut ? "has a comma out of place: set it aside as " + aside + " and loaded all of it"
             : isOnlyCut(*chosen) ? "is cut short: set it aside as " + aside +
                                        ", kept every value before the cut and began the rest anew"
                                  : "is damaged within, with " + faultsOf(*chosen) + ": set it aside as " +
                                        aside + ", kept every value that reads and began the rest anew"));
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
            store.isStartedAnew = false;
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
        for (const std::string& line : loaded->rewritten) {
            Log::warn(line);
        }
        adopt(*loaded->document);
    }
    if (const auto bytes = Files::read(store.primary); bytes && bytes == Files::read(store.mirror)) {
        store.bytesOnDisk = *bytes;
    }
    setFlag(INIT_KEY, true);
    return loaded != nullptr;
}

bool isStartedAnew() {
    return store.isStartedAnew;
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
