#include "toolkit/memory.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "toolkit/save_reader.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <ranges>
#include <set>

namespace zorvane::Memory {

namespace fs = std::filesystem;

namespace {

constexpr int RETRY_TICKS = 5 * TICKS_PER_SECOND;
constexpr std::size_t ROOM_FOR_A_COMMIT_BYTES = 256 * 1024; // two drafts of a saved game, with some to spare
constexpr std::size_t MOST_SAVE_BYTES = 16 << 20;           // a saved game takes some 60 KB
constexpr std::size_t MOST_CHECK_BYTES = 1 << 20;
const std::string INIT_KEY = "init";

// What a commit wrote to one copy: its generation, counted up by each commit, and checksums of the whole
// copy and of each of its values. It is kept in a file beside the copy, which an older game and the cloud
// copy pass over, so that damage that still reads as a save is seen, and the newer of two sound copies known.
struct Record {
    std::uint64_t generation = 0;
    std::string checksum;
    std::map<std::string, std::string> values; // by key; only in the newest record of a file
};

// FNV-1a: damage, not an adversary, is what it looks for.
std::string checksumOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    for (char& digit : std::views::reverse(text)) {
        digit = DIGITS[hash & 15];
        hash >>= 4;
    }
    return text;
}

fs::path checkOf(const fs::path& copy) {
    return copy.string() + ".check";
}

Json encodeRecord(const Record& record) {
    Json json{{"generation", record.generation}, {"checksum", record.checksum}};
    if (!record.values.empty()) {
        json["values"] = record.values;
    }
    return json;
}

std::optional<Record> decodeRecord(const Json& json) {
    try {
        return Record{json.at("generation").get<std::uint64_t>(), json.at("checksum").get<std::string>(),
                      json.value("values", std::map<std::string, std::string>())};
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// The newest record of a copy, then the one before, which the copy still matches when a commit was stopped
// between the two files. None when the file is missing or damaged itself.
std::vector<Record> recordsOf(const fs::path& copy) {
    const Json json = Json::parse(Files::read(checkOf(copy), MOST_CHECK_BYTES).value_or(""), nullptr, false);
    std::vector<Record> records;
    if (json.is_object()) {
        for (const Json* part : {&json, json.contains("previous") ? &json["previous"] : nullptr}) {
            if (const auto record = part ? decodeRecord(*part) : std::nullopt) {
                records.push_back(*record);
            }
        }
    }
    return records;
}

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
    std::uint64_t generation = 0; // of the last commit
    Record primaryRecord;         // of what each copy holds, as far as it is known
    Record mirrorRecord;
    bool isChanged = false;
    std::optional<std::int64_t> retryTick; // set while the disk is behind
    bool isStartedAnew = false;
};

Store store;

fs::path fileOf(const std::string& name) {
    return Device::current().storageDirectory / (name + ".json");
}

fs::path mirrorOf(const std::string& name) {
    return fileOf(name + "mirror");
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

// The bytes of a copy, and the checksum of each of its values.
std::string currentBytes(std::map<std::string, std::string>& checksums) {
    std::string bytes = "{";
    for (auto& [key, entry] : store.entries) {
        const std::string& text = currentText(entry);
        checksums[key] = checksumOf(text);
        bytes.append(bytes.size() > 1 ? ",\n" : "\n").append(encode(key)).append(": ").append(text);
    }
    return bytes + "\n}\n";
}

bool isPresent(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(file, ignored));
}

// Why a copy is no file that a save could be in, or nothing. A pipe would block its reader, a device could
// be endless, and a link may lead to a file of someone else's that the game must not change.
std::string faultOfKind(const fs::path& file) {
    std::error_code error;
    const fs::file_status found = fs::symlink_status(file, error);
    if (error || !fs::exists(found)) {
        return "";
    }
    if (fs::is_symlink(found)) {
        const fs::path target = fs::weakly_canonical(file, error);
        const fs::path folder = fs::weakly_canonical(file.parent_path(), error);
        if (error || target.parent_path() != folder) {
            return "leads out of its folder";
        }
    }
    const fs::file_status followed = fs::status(file, error);
    if (fs::is_directory(followed)) {
        return "is a folder";
    }
    if (!fs::is_regular_file(followed)) {
        return "is not a file";
    }
    if (fs::file_size(file, error) > MOST_SAVE_BYTES) {
        return "is far larger than any save";
    }
    return "";
}

// One of the two files as it was found.
struct Copy {
    fs::path file;
    bool isPresent = false;
    std::string faultOfKind; // why it was not read
    std::string text;
    std::optional<Record> record; // that it matches whole, or else the newest of its check file
    bool isChecked = false;       // its check file tells how it was written
    bool isIntact = false;        // as it was written
    std::optional<Json> document; // none unless it holds a store
    bool isWellFormed = true;
    bool isCut = false;                    // values of it were lost, as where it was cut short
    std::vector<SaveReader::Fault> faults; // where they were lost
    std::vector<std::string> mended;       // of the values that it holds
    std::vector<std::string> rewritten;    // lines on values read as they were meant, and written anew
    std::size_t lost = 0;                  // values that the mender put in place of lost ones
    std::size_t size = 0;                  // in bytes
    std::set<std::string> changed;         // values that differ from what was written, or that it lacks
    std::set<std::string> mendedAtAll;     // whatever the mender put in place of a value that was lost

    std::uint64_t generation() const { return record ? record->generation : 0; }
    bool isSound() const {
        return document && isWellFormed && mended.empty() && faultOfKind.empty() && (!isChecked || isIntact);
    }
    bool isDamaged() const { return isPresent && (!faultOfKind.empty() || (isChecked && !isIntact)); }
    // What would have to be made up, were it loaded.
    std::size_t cost() const { return mended.size() + lost; }
};

// Reads the file and its check, without making anything of its text yet.
Copy look(const fs::path& file) {
    Copy copy;
    copy.file = file;
    copy.isPresent = isPresent(file);
    copy.faultOfKind = faultOfKind(file);
    if (!copy.isPresent || !copy.faultOfKind.empty()) {
        return copy;
    }
    copy.text = Files::read(file, MOST_SAVE_BYTES).value_or("");
    const std::vector<Record> records = recordsOf(file);
    const std::string checksum = records.empty() ? "" : checksumOf(copy.text);
    if (const auto match = std::ranges::find(records, checksum, &Record::checksum); match != records.end()) {
        copy.record = *match;
        copy.isIntact = true;
    }
    copy.isChecked = !records.empty();
    if (!copy.isIntact && copy.isChecked) {
        copy.record = records.front();
    }
    return copy;
}

// Two copies alike that both differ from their checks were written by an older game, or by hand: they are
// taken as they read.
void forgetChecksOfCopiesAlike(Copy& primary, Copy& mirror) {
    if (primary.isChecked && mirror.isChecked && !primary.isIntact && !mirror.isIntact &&
        primary.text == mirror.text) {
        for (Copy* copy : {&primary, &mirror}) {
            copy->isChecked = false;
            copy->record.reset();
        }
    }
}

// The game writes a value a line, so any line of a damaged copy may still hold a value as it was written,
// whatever became of the lines around it. Such a value is taken over what the reading made of it.
void takeWhatMatchesItsCheck(const std::string& text, const std::map<std::string, std::string>& checksums,
                             Json& document) {
    if (!document.is_object()) {
        document = Json::object();
    }
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        if (line.ends_with(',')) {
            line.remove_suffix(1);
        }
        if (!line.starts_with('"')) {
            continue;
        }
        const Json value = Json::parse("{" + std::string(line) + "}", nullptr, false);
        if (!value.is_object() || value.size() != 1) {
            continue;
        }
        const auto only = value.begin();
        if (const auto checksum = checksums.find(only.key());
            checksum != checksums.end() && checksum->second == checksumOf(encode(only.value()))) {
            document[only.key()] = only.value();
        }
    }
}

// A store is an object that holds something more than its mark, and that the mender takes for one. Without
// the mark it is still a store, marked anew. Of a file that does not read as a whole, every value that reads
// counts, and of a file that differs from its check, every line that its check vouches for.
void examine(Copy& copy, Mender mend) {
    const std::string& text = copy.text;
    copy.size = text.size();
    SaveReader::Reading reading = SaveReader::read(text);
    copy.isWellFormed = reading.isStrict && reading.faults.empty();
    copy.isCut = !reading.faults.empty();
    copy.faults = std::move(reading.faults);
    Json document = std::move(reading.document).value_or(Json());
    if (copy.isChecked && !copy.isIntact) {
        takeWhatMatchesItsCheck(text, copy.record->values, document);
    }
    if (!document.is_object() ||
        std::ranges::none_of(document.items(), [](const auto& item) { return item.key() != INIT_KEY; })) {
        return;
    }
    if (copy.isChecked && !copy.isIntact) {
        const auto& values = copy.record->values;
        for (const auto& [key, value] : document.items()) {
            if (const auto known = values.find(key);
                known == values.end() || known->second != checksumOf(encode(value))) {
                copy.changed.insert(key);
            }
        }
        for (const auto& [key, checksum] : values) {
            if (!document.contains(key)) {
                copy.changed.insert(key);
            }
        }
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
            return;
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
            continue;
        }
        copy.mendedAtAll.insert(value.key);
        if (copy.isCut && (!found.contains(value.key) || isDamaged(value.key))) {
            ++copy.lost;
        } else {
            copy.mended.push_back(std::move(value.key));
        }
    }
    copy.document = std::move(document);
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
// would look like a first run and cost the mirror. A folder cannot be replaced, so it is moved. Answers
// where it was kept.
fs::path setAside(const fs::path& file) {
    fs::path aside;
    for (int number = 1; aside.empty() || isPresent(aside); ++number) {
        aside = file.string() + ".damaged-" + std::to_string(number);
    }
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(file, error))) {
        fs::rename(file, aside, error);
        return aside;
    }
    fs::create_hard_link(file, aside, error);
    if (error) {
        fs::copy_file(file, aside, error);
    }
    return aside;
}

// Of two damaged or missing copies that no check tells apart, the one that loses the least: of two alike, the
// one that read further. Nothing when neither holds a store.
const Copy* chooseUnchecked(const Copy& primary, const Copy& mirror,
                            std::map<const Copy*, std::string>& asides) {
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
    if (!chosen) {
        return nullptr;
    }
    const std::string name = primary.file.string();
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

// Of two damaged copies, each value from a copy in which it reads as it was written: from the newer, when
// both hold it so. A value that neither holds so is taken as it reads from the newer copy that holds it, and
// mended when it cannot be used. Answers the keys of the values damaged in both.
std::vector<std::string> merge(const Copy& primary, const Copy& mirror, Json& merged) {
    std::array<const Copy*, 2> copies{&primary, &mirror};
    if (mirror.generation() > primary.generation()) {
        std::swap(copies[0], copies[1]);
    }
    // 0 as it was written; 1 no check tells, and it can be used; 2 no check tells; 3 changed.
    const auto rankOf = [](const Copy& copy, const std::string& key) {
        if (copy.isChecked) {
            return copy.changed.contains(key) ? 3 : 0;
        }
        return copy.mendedAtAll.contains(key) ? 2 : 1;
    };
    std::set<std::string> keys;
    for (const Copy* copy : copies) {
        if (!copy->document) {
            continue;
        }
        for (const auto& [key, value] : copy->document->items()) {
            // A key that the check does not know is a damaged one, such as a letter changed in a name.
            if (!copy->isChecked || copy->record->values.contains(key)) {
                keys.insert(key);
            }
        }
        if (copy->isChecked) {
            for (const auto& [key, checksum] : copy->record->values) {
                keys.insert(key);
            }
        }
    }
    merged = Json::object();
    std::vector<std::string> damagedInBoth;
    for (const std::string& key : keys) {
        const Copy* best = nullptr;
        int bestRank = 4;
        for (const Copy* copy : copies) {
            if (copy->document && copy->document->contains(key) && rankOf(*copy, key) < bestRank) {
                best = copy;
                bestRank = rankOf(*copy, key);
            }
        }
        if (bestRank >= 2 && key != INIT_KEY) {
            damagedInBoth.push_back(key);
        }
        if (best) {
            merged[key] = (*best->document)[key];
        }
    }
    return damagedInBoth;
}

std::string listed(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) {
        list += (list.empty() ? "\"" : ", \"") + key + '"';
    }
    return list;
}

// Of two copies of which neither is sound, what can be loaded. Nothing when neither holds a store.
std::optional<Json> recover(const Copy& primary, const Copy& mirror, Mender mend) {
    std::map<const Copy*, std::string> asides;
    for (const Copy* copy : {&primary, &mirror}) {
        if (copy->isPresent && !copy->isSound()) {
            asides[copy] = setAside(copy->file).string();
        }
    }
    const std::string name = primary.file.string();
    const auto kept = [&] {
        std::string kept;
        for (const auto& [copy, aside] : asides) {
            kept += (kept.empty() ? "" : " and ") + aside;
        }
        return kept;
    };
    for (const Copy* copy : {&primary, &mirror}) {
        if (!copy->faultOfKind.empty()) {
            Log::warn(copy->file.string() + ' ' + copy->faultOfKind + ": set it aside as " + asides[copy]);
        }
    }
    const bool isChecked = primary.isChecked || mirror.isChecked;
    if (!primary.document && !mirror.document) {
        if (!asides.empty()) {
            Log::warn(name + " is damaged and has no good mirror: kept as " + kept() + ", and started anew");
            store.isStartedAnew = true;
        }
        return std::nullopt;
    }
    if (!isChecked) {
        const Copy& chosen = *chooseUnchecked(primary, mirror, asides);
        for (const std::string& line : chosen.rewritten) {
            Log::warn(line);
        }
        return chosen.document;
    }
    Json merged;
    const std::vector<std::string> damagedInBoth = merge(primary, mirror, merged);
    std::vector<std::string> mended;
    std::vector<std::string> rewritten;
    for (const Mend& value : mend ? mend(merged, true).value_or(std::vector<Mend>()) : std::vector<Mend>()) {
        (value.isLost ? mended : rewritten).push_back(value.isLost ? value.key : name + " " + value.how);
    }
    merged[INIT_KEY] = true;
    Log::warn(name +
              (mirror.document && primary.document ? " and its mirror are both damaged: kept as "
                                                   : " is damaged and has no good mirror: kept as ") +
              kept() + ", and loaded each value from a copy that holds it as it was written" +
              (damagedInBoth.empty() ? "" : "; damaged in both: " + listed(damagedInBoth)) +
              (mended.empty() ? "" : "; began anew: " + listed(mended)));
    for (const std::string& line : rewritten) {
        Log::warn(line);
    }
    return merged;
}

void adopt(const Json& document) {
    for (const auto& [key, value] : document.items()) {
        store.entries[key].text = encode(value);
    }
}

} // namespace

std::vector<fs::path> filesOf(const std::string& name) {
    return {fileOf(name), checkOf(fileOf(name)), mirrorOf(name), checkOf(mirrorOf(name))};
}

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
    store.mirror = mirrorOf(name);
    for (const fs::path& file : filesOf(name)) {
        Files::keepPrivate(file); // before a damaged copy is set aside, which may share its inode
    }
    Copy primary = look(store.primary);
    Copy mirror = look(store.mirror);
    forgetChecksOfCopiesAlike(primary, mirror);
    examine(primary, mend);
    // The mirror is read only when it may be needed: when the main copy is not sound, or is older.
    const bool isMirrorNewer = mirror.isIntact && mirror.generation() > primary.generation();
    if (!primary.isSound() || isMirrorNewer) {
        examine(mirror, mend);
    }
    std::optional<Json> loaded;
    const auto load = [&](const Copy& copy) {
        for (const std::string& line : copy.rewritten) {
            Log::warn(line);
        }
        loaded = copy.document;
    };
    if (primary.isSound() && !(isMirrorNewer && mirror.isSound())) {
        load(primary);
        if (mirror.isDamaged()) {
            Log::warn(mirror.file.string() +
                      (mirror.faultOfKind.empty() ? " is damaged" : ' ' + mirror.faultOfKind) +
                      ": set it aside as " + setAside(mirror.file).string() + " and wrote it again");
        }
    } else if (mirror.isSound()) {
        load(mirror);
        if (primary.isSound()) {
            Log::warn(primary.file.string() + " is older than its mirror: loaded the mirror");
        } else if (!primary.isPresent) {
            Log::warn(primary.file.string() + " is missing: loaded its mirror and wrote it again");
        } else {
            Log::warn(primary.file.string() +
                      (primary.faultOfKind.empty() ? " is damaged" : ' ' + primary.faultOfKind) +
                      ": set it aside as " + setAside(primary.file).string() + " and loaded its mirror");
        }
    } else {
        loaded = recover(primary, mirror, mend);
    }
    if (loaded) {
        adopt(*loaded);
    }
    store.generation = std::max(primary.generation(), mirror.generation());
    for (const auto& [copy, record] :
         {std::pair{&primary, &store.primaryRecord}, {&mirror, &store.mirrorRecord}}) {
        if (copy->isIntact) {
            *record = *copy->record;
        }
    }
    if (primary.isIntact && mirror.isIntact && primary.text == mirror.text &&
        primary.generation() == mirror.generation()) {
        store.bytesOnDisk = primary.text;
    }
    setFlag(INIT_KEY, true);
    return loaded.has_value();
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
    Record record{store.generation + 1, "", {}};
    std::string bytes = currentBytes(record.values);
    if (bytes == store.bytesOnDisk) {
        store.retryTick.reset();
        return;
    }
    record.checksum = checksumOf(bytes);
    // Each check also keeps the record before, which its copy still matches if the game is stopped between
    // the two. The mirror goes first, as the main copy is the one that is read first.
    const auto checkBytes = [&](const Record& previous) {
        Json check = encodeRecord(record);
        check["previous"] = encodeRecord({previous.generation, previous.checksum, {}});
        return check.dump();
    };
    const std::string mirrorCheck = checkBytes(store.mirrorRecord);
    const std::string primaryCheck = checkBytes(store.primaryRecord);
    if (Files::replaceEach({{checkOf(store.mirror), mirrorCheck},
                            {store.mirror, bytes},
                            {checkOf(store.primary), primaryCheck},
                            {store.primary, bytes}})) {
        store.bytesOnDisk = std::move(bytes);
        store.generation = record.generation;
        record.values.clear();
        store.primaryRecord = store.mirrorRecord = record;
        store.retryTick.reset();
        return;
    }
    if (!store.retryTick) {
        Log::warn("cannot write " + store.primary.string() + ": will keep trying");
    }
    store.retryTick = Clock::ticks() + RETRY_TICKS;
}

} // namespace zorvane::Memory
