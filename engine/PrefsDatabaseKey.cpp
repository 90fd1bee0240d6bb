/*
 * Encrypts and decrypts single preference values with libsodium's secretbox, and finds or makes
 * the 32-byte key for it. LoadKey has to succeed first: it fills key_ from the setting if one is
 * given, else from the key file, which it creates when absent or damaged. SealValue packs kind,
 * key and payload and encrypts them; OpenSealed undoes this and refuses what does not match. Both
 * rely on one blob layout: nonce, MAC, ciphertext.
 */
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefsDatabase.h"
#include "engine/PrefsFiles.h"
#include "engine/Settings.h"

namespace engine {
namespace {

// Both lengths are added to a sealed value: an int stored under "hp" packs to 1 + 4 + 2 + 4 = 11
// bytes and seals to 24 + 16 + 11 = 51.
constexpr size_t NONCE = crypto_secretbox_NONCEBYTES;
constexpr size_t MAC = crypto_secretbox_MACBYTES;

// The layout of a sealed value before encryption: kind, the key's length and
// the key itself (so a value copied under another key fails to open), payload.
enum class Kind : unsigned char { Int = 1, Float = 2, String = 3, Bool = 4, Double = 5 };

// Lowest byte first whatever the machine's own order, so 258 goes out as 02 01 00 00 and GetLE
// reads it back.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t GetLE(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

enum class KeyFile { Read, Missing, Damaged, Unreadable };

// Reads the key file without following a link and without waiting on a pipe.
KeyFile ReadKeyFile(const std::filesystem::path& keyFile, unsigned char (&key)[32], std::string& why) {
    auto entry = prefs::Inspect(keyFile);
    if (entry.kind == prefs::Entry::Kind::Missing) return KeyFile::Missing;
    if (entry.kind == prefs::Entry::Kind::Other) {
        why = "it is " + entry.what;
        return KeyFile::Unreadable;
    }
    // The path may have changed since Inspect, so the flags guard the open again: O_NOFOLLOW
    // refuses a link, and O_NONBLOCK keeps a pipe from holding it up until fstat rejects it.
    int fd = ::open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return KeyFile::Missing;
        why = std::strerror(errno);
        return KeyFile::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return KeyFile::Unreadable;
    }
    // Larger than the key so that an overlong file shows: 40 bytes give n = 40, not 32, and count
    // as Damaged instead of being cut to fit.
    unsigned char buffer[64];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    int readError = errno;
    ::close(fd);
    if (n < 0) {
        why = std::strerror(readError);
        return KeyFile::Unreadable;
    }
    bool whole = n == static_cast<ssize_t>(sizeof key);
    if (whole) std::memcpy(key, buffer, sizeof key);
    sodium_memzero(buffer, sizeof buffer);
    if (!whole) return KeyFile::Damaged;
    if ((st.st_mode & 077) != 0) {
        Log::Warning(fmt::format("[prefs] The key file {} was readable by others; it is now its owner's only",
                                 keyFile.string()));
        ::chmod(keyFile.c_str(), S_IRUSR | S_IWUSR);
    }
    return KeyFile::Read;
}

enum class Made { Made, Exists, Failed };

// Writes a new key to a file of its own name, then links it into place: the
// link fails where another copy of the game put its key first, never replacing it.
Made MakeKeyFile(const std::filesystem::path& folder, const std::filesystem::path& keyFile,
                 const unsigned char (&key)[32]) {
    std::string temp = keyFile.string() + ".new-XXXXXX";
    int fd = ::mkstemp(temp.data());  // owner-only, made exclusively
    if (fd < 0) return Made::Failed;
    // The bytes are flushed before the final name appears, so a crash does not leave a
    // half-written key under it. A short write counts as failure.
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                   ::write(fd, key, sizeof key) == static_cast<ssize_t>(sizeof key) && ::fsync(fd) == 0;
    ::close(fd);
    int linked = written ? ::link(temp.c_str(), keyFile.c_str()) : -1;
    int linkError = errno;
    ::unlink(temp.c_str());
    // errno belongs to link only if link ran, so written is tested first. EEXIST sends LoadKey
    // back to read the key that is already there.
    if (linked != 0) return written && linkError == EEXIST ? Made::Exists : Made::Failed;
    // The new name reaches the disk only with the folder.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Made::Made;
}

}  // namespace

// Returns true with key_ filled, or false, which Open keeps in keyReady_ so that ScanRows opens no
// sealed row. Needs sodium_init to have succeeded. When the setting is not empty, the key file is
// neither read nor made.
bool PrefsDatabase::LoadKey() {
    std::string hex = Settings::Get(KEY_SETTING);
    if (!hex.empty()) {
        size_t length = 0;
        if (hex.size() == key_.size() * 2 &&
            sodium_hex2bin(key_.data(), key_.size(), hex.data(), hex.size(), nullptr, &length, nullptr) ==
                0 &&
            length == key_.size())
            return true;
        // A key given on purpose is never swapped for another one behind the player's back.
        Log::Error(fmt::format("[prefs] {} is not {} hex digits; the encrypting store is kept in memory only",
                               KEY_SETTING, key_.size() * 2));
        return false;
    }

    const auto keyFile = folder_ / KEY_FILE_NAME;
    unsigned char key[32];
    static_assert(sizeof key == std::tuple_size_v<Key>);
    // Twice at most: a key another copy of the game made meanwhile is read back.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        switch (ReadKeyFile(keyFile, key, why)) {
            case KeyFile::Read:
                std::memcpy(key_.data(), key, sizeof key);
                sodium_memzero(key, sizeof key);
                return true;
            case KeyFile::Unreadable:
                // There is a key we cannot read now: a new one would lose every sealed value for good.
                Log::Error(fmt::format(
                    "[prefs] The key file {} cannot be read ({}); it is left as it is and the encrypting "
                    "store is kept in memory only",
                    keyFile.string(), why));
                return false;
            case KeyFile::Damaged: {
                Log::Error(fmt::format(
                    "[prefs] The key file {} is damaged; it is moved aside and a new key is made (values "
                    "sealed under the old one read as absent)",
                    keyFile.string()));
                // The old name must be free before MakeKeyFile runs, because its link fails on an
                // existing one; if the move fails, no new key is tried.
                std::error_code ec;
                std::filesystem::rename(keyFile, prefs::AsideName(keyFile), ec);
                if (ec) {
                    Log::Error(fmt::format(
                        "[prefs] Moving {} aside failed ({}); the encrypting store is kept in memory only",
                        keyFile.string(), ec.message()));
                    return false;
                }
                break;
            }
            case KeyFile::Missing:
                break;
        }
        randombytes_buf(key, sizeof key);
        Made made = MakeKeyFile(folder_, keyFile, key);
        if (made == Made::Made) {
            std::memcpy(key_.data(), key, sizeof key);
            sodium_memzero(key, sizeof key);
            return true;
        }
        sodium_memzero(key, sizeof key);
        // Unlike the breaks inside the switch, this one leaves the loop. Exists goes round to read
        // the other copy's key, and a second Exists ends as a failure below.
        if (made == Made::Failed) break;
    }
    Log::Error(
        fmt::format("[prefs] The key file {} cannot be written; the encrypting store is kept in memory only",
                    keyFile.string()));
    return false;
}

std::string PrefsDatabase::SealValue(const std::string& key, const Value& value) const {
    std::string plain;
    plain.reserve(16 + key.size());
    // The variant index picks the kind, so Value's alternatives must stand in Kind's order: index
    // 0 is Int, 4 is Double. std::get throws if the two drift apart. The number is stored, so
    // renumbering Kind would misread saved values.
    auto kind = static_cast<Kind>(value.index() + 1);
    plain.push_back(static_cast<char>(kind));
    PutU32(plain, static_cast<uint32_t>(key.size()));
    plain += key;
    switch (kind) {
        case Kind::Int:
            PutU32(plain, static_cast<uint32_t>(std::get<int>(value)));
            break;
        case Kind::Float: {
            uint32_t bits;
            float f = std::get<float>(value);
            std::memcpy(&bits, &f, 4);
            PutU32(plain, bits);
            break;
        }
        case Kind::String:
            plain += std::get<std::string>(value);
            break;
        case Kind::Bool:
            plain.push_back(std::get<bool>(value) ? 1 : 0);
            break;
        case Kind::Double: {
            uint64_t bits;
            double d = std::get<double>(value);
            std::memcpy(&bits, &d, 8);
            PutU64(plain, bits);
            break;
        }
    }
    std::string out(NONCE + MAC + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // A nonce must not repeat under one key, so each call draws a new one. It is stored
    // unencrypted because opening needs it.
    randombytes_buf(bytes, NONCE);
    crypto_secretbox_easy(bytes + NONCE, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          bytes, key_.data());
    sodium_memzero(plain.data(), plain.size());
    return out;
}

// Returns false without touching out unless the blob decrypts under key_, was sealed for this same
// key string and has a payload size that fits its kind.
bool PrefsDatabase::OpenSealed(const std::string& key, const void* blob, size_t size, Value& out) const {
    // 5 is the kind byte plus the four length bytes. With 24 + 16 + 5 = 45 bytes as the least, the
    // subtractions below cannot wrap around.
    if (!blob || size < NONCE + MAC + 5) return false;
    const auto* bytes = static_cast<const unsigned char*>(blob);
    std::vector<unsigned char> plain(size - NONCE - MAC);
    if (crypto_secretbox_open_easy(plain.data(), bytes + NONCE, size - NONCE, bytes, key_.data()) != 0)
        return false;
    size_t keyLength = GetLE(plain.data() + 1, 4);
    // Lengths are compared before bytes, which keeps memcmp inside both buffers. A blob sealed for
    // "hp" and copied to "mp" passes the lengths, 2 and 2, and fails on the bytes.
    if (keyLength != key.size() || plain.size() < 5 + keyLength ||
        std::memcmp(plain.data() + 5, key.data(), keyLength) != 0)
        return false;
    const unsigned char* payload = plain.data() + 5 + keyLength;
    size_t payloadSize = plain.size() - 5 - keyLength;
    switch (static_cast<Kind>(plain[0])) {
        case Kind::Int:
            if (payloadSize != 4) return false;
            out = static_cast<int>(static_cast<uint32_t>(GetLE(payload, 4)));
            return true;
        case Kind::Float: {
            if (payloadSize != 4) return false;
            auto bits = static_cast<uint32_t>(GetLE(payload, 4));
            float f;
            std::memcpy(&f, &bits, 4);
            out = f;
            return true;
        }
        case Kind::String:
            // The payload has no length of its own: what is left after the key is the string, so
            // zero bytes give an empty one.
            out = std::string(reinterpret_cast<const char*>(payload), payloadSize);
            return true;
        case Kind::Bool:
            if (payloadSize != 1) return false;
            out = payload[0] != 0;
            return true;
        case Kind::Double: {
            if (payloadSize != 8) return false;
            uint64_t bits = GetLE(payload, 8);
            double d;
            std::memcpy(&d, &bits, 8);
            out = d;
            return true;
        }
    }
    return false;
}

}  // namespace engine
