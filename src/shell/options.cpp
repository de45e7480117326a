/*
 * Builds the game's options from the command line and the environment. Each option is bound to a
 * variable that the parser fills in, and what depends on several of them, such as the server's
 * port and the signing key, is worked out after the parse. Errors found then are thrown as the
 * parser's own kind, so that one handler reports them all.
 */
#include "shell/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/data_folder.h"
#include "base/log.h"
#include "base/text.h"

namespace shell {
namespace {

using common::Settings;

struct TextSetting {
    const char* option;
    const char* variable;
    // Says which field of the settings a row fills, so that one loop can register the whole table.
    std::string Settings::*member;
    const char* help;
};

constexpr TextSetting kTextSettings[] = {
    {"--score-service", "VELKOR_SCORE_SERVICE_ADDRESS", &Settings::scoreServiceAddress,
     "The score service; by default port 3080 of the game server's host"},
    {"--social-picture-host", "VELKOR_SOCIAL_PICTURE_HOST", &Settings::socialPictureHost,
     "The host of social profile pictures"},
    {"--store-page", "VELKOR_OWN_STORE_PAGE_ADDRESS", &Settings::ownStorePageAddress,
     "Where the game is rated"},
    {"--social-page", "VELKOR_SOCIAL_PAGE_ADDRESS", &Settings::socialPageAddress,
     "The game's social page"},
    {"--privacy-policy", "VELKOR_PRIVACY_POLICY_ADDRESS", &Settings::privacyPolicyAddress,
     "The privacy policy"},
    {"--android-store", "VELKOR_ANDROID_STORE_WEB_ADDRESS", &Settings::androidStoreWebAddress,
     "The first link of an invitation"},
    {"--ios-store", "VELKOR_IOS_STORE_WEB_ADDRESS", &Settings::iosStoreWebAddress,
     "The second link of an invitation"},
    {"--share-picture", "VELKOR_SHARE_PICTURE_ADDRESS", &Settings::sharePictureAddress,
     "The picture of a shared win"},
};

/// Not an option, because anyone on the machine can read a command line.
constexpr const char* kKeyVariable = "VELKOR_SIGNING_KEY";

/// The key in a file, without the line break that an editor leaves at its end.
std::string readKey(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string key((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail bit without the end-of-file bit, and is reported
    // here. An empty file opens well and gives an empty key.
    if (!stream && !stream.eof())
        throw CLI::ValidationError("--signing-key-file", "cannot read " + file);
    while (key.ends_with('\n') || key.ends_with('\r')) key.pop_back();
    return key;
}

// Without a colon the whole text is the host and the port keeps its earlier value. With
// localhost:4000 the port becomes 4000; with localhost:abc it becomes 0, which the range check
// refuses. The fields are written before they are checked, but parseOptions drops its options when
// this throws.
void setServer(Settings& settings, const std::string& address) {
    const auto colon = address.rfind(':');
    settings.serverHost = address.substr(0, colon);
    if (colon != address.npos) {
        settings.serverPort = base::parseInt(address.substr(colon + 1)).value_or(0);
    }
    if (settings.serverHost.empty() || settings.serverPort < 1 || settings.serverPort > 65535) {
        throw CLI::ValidationError("--server", "expected HOST or HOST:PORT, not " + address);
    }
}

}  // namespace

// Gives either the options or the status to exit with. Help and the version end in a status too,
// because the parser throws for them as it does for errors.
std::variant<Options, int> parseOptions(int argc, const char* const* argv,
                                        const std::string& description) {
    Options options;
    Settings& settings = options.settings;
    std::string dataFolder = base::defaultDataFolder();
    std::string server;
    bool verbose = false;

    CLI::App app(description);
    app.set_version_flag("--version", common::appVersion());
    app.add_option("--data-dir", dataFolder, "Where settings and saved games are kept")
        ->envname("VELKOR_DATA_DIR")
        ->capture_default_str();
    app.add_option("--server", server, "The game server; by default 127.0.0.1:3004")
        ->envname("VELKOR_SERVER")
        ->type_name("HOST[:PORT]");
    // The parser keeps references to these fields and writes to them during the parse, so the
    // options must stay in place until then. A variable of the environment counts only where its
    // option is not given.
    for (const TextSetting& setting : kTextSettings) {
        app.add_option(setting.option, settings.*setting.member, setting.help)
            ->envname(setting.variable);
    }
    std::string keyFile;
    std::string keyOnCommandLine;
    app.add_option("--signing-key-file", keyFile,
                   fmt::format("The file of the key that signs logins, which the server must "
                               "have too; else {}, and by default none",
                               kKeyVariable))
        ->check(CLI::ExistingFile);
    // Registered only to be refused below with an explanation, instead of as an unknown option;
    // the empty group keeps it out of the help.
    app.add_option("--signing-key", keyOnCommandLine)->group("");
    app.add_flag("--from-notification", options.fromNotification,
                 "Start as if the bonus notification had been followed");
    app.add_option("--seed", options.seed, "Fixes every random draw of the game");
    app.add_flag("--verbose", verbose, "Log diagnostics too");

    try {
        app.parse(argc, argv);
        // True for a server from the environment as well, since the parser puts either into the
        // same string.
        options.serverGiven = !server.empty();
        if (options.serverGiven) setServer(settings, server);
        if (app.count("--signing-key") > 0) {
            throw CLI::ValidationError(
                "--signing-key", fmt::format("every user of this machine can read a command line; "
                                             "give the key in {} or with --signing-key-file",
                                             kKeyVariable));
        }
        // The file comes before the environment; with neither, the key stays as the settings have
        // it.
        if (!keyFile.empty()) {
            settings.signingKey = readKey(keyFile);
        } else if (const char* key = std::getenv(kKeyVariable)) {
            settings.signingKey = key;
        }
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    settings.dataFolder = dataFolder;
    // Must follow setServer, as the default takes the server's host. Only the host carries over:
    // with --server localhost:4000 the scores are still looked for on port 3080.
    if (app.count("--score-service") == 0) {
        settings.scoreServiceAddress = "http://" + settings.serverHost + ":3080";
    }
    if (verbose) logging::setLevel(logging::Level::Debug);
    return options;
}

}  // namespace shell
