// The table "Player": one JSON record for each cloud copy, kept in SQLite and safe to use from any thread.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zorvane {

class PlayerTable {
public:
    struct Row {
        std::string objectId;
        std::string record;
    };

    explicit PlayerTable(const std::filesystem::path& file);

    // Oldest first.
    std::vector<Row> find(std::string_view playerId);
    // Answers the new record's object id.
    std::string create(std::string_view playerId, std::string_view record);
    // False when there is no such record.
    bool update(std::string_view objectId, std::string_view playerId, std::string_view record);

private:
    // Runs one statement, whose rows, if it has any, are an object id and a record.
    std::vector<Row> run(const char* sql, std::initializer_list<std::string_view> parameters = {});
    [[noreturn]] void fail() const;

    std::filesystem::path file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::mutex oneAtATime;
};

} // namespace zorvane
