// The application id and the key that the backend asks of every data request.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

struct Account {
    std::string applicationId;
    std::string secretKey;

    bool admits(std::string_view id, std::string_view key) const;

    // Reads the folder's "settings.json". A missing key is made and written back, for the user's eyes only.
    static Account open(const std::filesystem::path& directory);
};

// Hexadecimal digits from the system's source of randomness, two for each byte.
std::string randomToken(int bytes);

} // namespace zorvane
