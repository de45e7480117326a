#pragma once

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
