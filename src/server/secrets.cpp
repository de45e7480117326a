#include "server/secrets.h"

#include <fmt/core.h>

#include <cstring>

#include "base/database.h"
#include "base/log.h"
#include "base/random.h"
#include "net/wire/signing.h"

namespace server {

int secretNumber(int digits) {
    std::uint64_t lowest = 1;
    for (int digit = 1; digit < digits; ++digit) lowest *= 10;
    return static_cast<int>(lowest + base::entropy() % (9 * lowest));
}

std::string secretId() {
    return fmt::format("{:015x}", base::entropy() >> 4);
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    int difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

namespace {

// Each commit is written as it comes but never waited for on the disk, which would hold up the
// server: it outlives the process, though not necessarily a power cut.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = OFF;
    CREATE TABLE IF NOT EXISTS logins (hash INTEGER NOT NULL UNIQUE, expiry INTEGER NOT NULL);
)";

/// A signature is Base64 and a device token printable, so the tab keeps the pairs apart. The hash
/// is the same in every build, as the file needs.
std::uint64_t hashOf(std::string_view signature, std::string_view device) {
    std::string pair;
    pair.reserve(signature.size() + 1 + device.size());
    pair.append(signature).append(1, '\t').append(device);
    const std::string digest = wire::sha1(pair);
    std::uint64_t hash = 0;
    std::memcpy(&hash, digest.data(), sizeof hash);
    return hash;
}

}  // namespace

UsedSignatures::UsedSignatures(std::size_t capacity, const std::filesystem::path& file,
                               std::time_t now)
    : capacity_(capacity) {
    if (file.empty()) return;
    try {
        try {
            open(file, now);
        } catch (const base::DatabaseError& error) {
            if (!error.damaged()) throw;
            logging::error(
                "The logins let in before are unreadable, and none are remembered; the "
                "file is kept as {}",
                base::setAside(file).string());
            open(file, now);
        }
    } catch (const base::DatabaseError& error) {
        logging::error("The logins let in are remembered only until the server stops: {}: {}",
                       file.string(), error.what());
    }
}

UsedSignatures::~UsedSignatures() = default;

void UsedSignatures::open(const std::filesystem::path& path, std::time_t now) {
    auto file = std::make_unique<base::Database>(path);
    file->execute(kSchema);
    file->prepare("DELETE FROM logins WHERE expiry < ?").with(static_cast<std::int64_t>(now)).run();
    uses_.clear();
    order_.clear();
    // In the order in which they were let in. Past the capacity the oldest stay in the file until
    // their dates run out.
    auto row = file->prepare("SELECT hash, expiry FROM logins ORDER BY rowid");
    while (row.next()) keep(static_cast<std::uint64_t>(row.integer(0)), row.integer(1));
    file_ = std::move(file);
}

template <class Write>
void UsedSignatures::store(Write&& write) {
    if (!file_) return;
    try {
        write(*file_);
    } catch (const base::DatabaseError& error) {
        logging::error("The logins let in are remembered only until the server stops: {}",
                       error.what());
        file_.reset();
    }
}

bool UsedSignatures::isUsed(std::string_view signature, std::string_view device,
                            std::time_t now) const {
    const auto found = uses_.find(hashOf(signature, device));
    return found != uses_.end() && found->second >= now;
}

void UsedSignatures::remember(std::string_view signature, std::string_view device,
                              std::time_t expiry) {
    const std::uint64_t hash = hashOf(signature, device);
    keep(hash, expiry);
    store([&](base::Database& file) {
        file.prepare(R"(INSERT INTO logins VALUES (?, ?)
                        ON CONFLICT (hash) DO UPDATE SET expiry = excluded.expiry)")
            .with(static_cast<std::int64_t>(hash), static_cast<std::int64_t>(expiry))
            .run();
    });
}

void UsedSignatures::keep(std::uint64_t hash, std::time_t expiry) {
    const auto [use, isNew] = uses_.try_emplace(hash, expiry);
    if (!isNew) {
        use->second = expiry;
        return;
    }
    order_.push_back(hash);
    if (order_.size() > capacity_) forgetOldest(1);
}

void UsedSignatures::forget(std::time_t now) {
    // They are in the order of the logins and not of their dates, so one may outlive its date
    // behind a younger one; its date alone keeps it out by then.
    std::size_t expired = 0;
    while (expired < order_.size() && uses_.at(order_[expired]) < now) ++expired;
    if (expired > 0) forgetOldest(expired);
}

void UsedSignatures::forgetOldest(std::size_t count) {
    store([&](base::Database& file) {
        auto forgotten = file.prepare("DELETE FROM logins WHERE hash = ?");
        file.transaction([&] {
            for (std::size_t index = 0; index < count; ++index) {
                forgotten.with(static_cast<std::int64_t>(order_[index])).run();
            }
        });
    });
    for (std::size_t index = 0; index < count; ++index) {
        uses_.erase(order_.front());
        order_.pop_front();
    }
}

}  // namespace server
