#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace common {

/// What the command line and the environment decide. An empty address is not configured.
struct Settings {
    std::filesystem::path dataFolder;

    std::string serverHost = "127.0.0.1";
    int serverPort = 3004;
    std::string signingKey;
    std::string scoreServiceAddress = "http://127.0.0.1:3080";
    /// How long a frame waits for a connection to the server that is being opened: not at all in
    /// play. A run on a clock of its own waits, so that it connects at the same moment of that
    /// clock every time.
    std::chrono::milliseconds connectPatience{};

    std::string socialPictureHost;
    std::string ownStorePageAddress;
    std::string socialPageAddress;
    std::string privacyPolicyAddress;
    std::string androidStoreWebAddress;
    std::string iosStoreWebAddress;
    std::string sharePictureAddress;
};

/// The version of the app, such as "1.0".
std::string appVersion();

}  // namespace common
