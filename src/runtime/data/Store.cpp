/*
 * Keeps JSON records in memory and saves them to disk. A store loads its file once and remembers
 * that text as `written_`; `flush` compares the present text with it, merges the changes into
 * whatever the file holds by then, and replaces the file through a synced draft. A file that can't
 * be read or parsed is renamed out of the way, and if that fails, `mayWrite_` stops later saves
 * from overwriting it.
 */
#include "runtime/data/Store.h"

#include "runtime/Runtime.h"
#include "runtime/core/Text.h"
#include "runtime/data/Files.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace rv {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Must follow the system call directly, because it reports the current `errno`.
void check(bool succeeded) {
    if (!succeeded)
        throw std::system_error(errno, std::generic_category());
}

// Owns one open file descriptor. When opening fails the constructor throws, so the destructor
// never closes a bad one.
struct Descriptor {
    Descriptor(const fs::path& path, int flags) : fd(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
        check(fd >= 0);
    }
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { close(fd); }
    const int fd;
};

void replaceAtomically(const Descriptor& folder, const fs::path& path, std::string_view content) {
    // The draft lies in the same folder, since a rename is atomic only within one file system.
    const fs::path draft = path.string() + ".new";
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC);
    while (!content.empty()) {
        const auto count = write(file.fd, content.data(), content.size());
        // An interrupted write gives -1, which counts as 0 bytes below, so the same bytes are
        // tried again; a short write goes on with the rest.
        check(count >= 0 || errno == EINTR);
        content.remove_prefix(std::max<ssize_t>(count, 0));
    }
    // The content must be on disk before the rename, or a crash could leave the new name with
    // incomplete data.
    check(fsync(file.fd) == 0);
    fs::rename(draft, path);
    // Makes the rename itself last through a crash.
    check(fsync(folder.fd) == 0);
}

/// The file as it is now, with what changed from `before` to `after`: another window of the
/// game may have stored values of its own meanwhile.
std::string merged(const std::string& path, const std::string& before, const std::string& after) {
    try {
        const std::string now = readFile(path);
        if (now == before)
            return after;
        Record::parse(now); // bounds its depth
        Json file = Json::parse(now);
        const Json old = before.empty() ? Json::object() : Json::parse(before);
        // A key is written only if it changed here or is absent from the file or from `before`.
        // With before {a:1, b:1}, after {a:2, b:1} and a file of {a:1, b:5}, the result is {a:2,
        // b:5}.
        for (const Json ours = Json::parse(after); const auto& [key, value] : ours.items())
            if (!file.contains(key) || !old.contains(key) || old[key] != value)
                file[key] = value;
        return file.dump(2) + "\n";
    } catch (const std::exception&) {
        // Also the way of a first save, when there is no file to read yet.
        return after;
    }
}

} // namespace

struct Record::Values : Json {
    explicit Values(Json json) : Json(std::move(json)) {}

    const Json& operator()(const std::string& key) const {
        // A shared null value: it fails every type test, so the getters need no separate case for
        // a missing key.
        static const Json none;
        return contains(key) ? at(key) : none;
    }
};

Record::Record() : values_(std::make_unique<Values>(Json::object())) {}
Record::Record(Record&&) noexcept = default;
Record& Record::operator=(Record&&) noexcept = default;
Record::~Record() = default;

void checkJson(const std::string& text) {
    std::ignore = Json::parse(text);
}

Record Record::parse(const std::string& json) {
    // Writing a value back recurses, so its depth must be bounded.
    Json parsed = Json::parse(json, [](int depth, Json::parse_event_t, Json&) {
        // Runs during parsing, so a deep text is refused before its tree is complete.
        return depth < 64 ? true : throw std::runtime_error("nested too deeply");
    });
    if (!parsed.is_object())
        throw std::runtime_error("not a JSON object");
    Record record;
    record.values_->swap(parsed);
    return record;
}

bool Record::has(const std::string& key) const {
    return values_->contains(key);
}

std::optional<double> Record::number(const std::string& key) const {
    const Json& value = (*values_)(key);
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::optional<std::string> Record::text(const std::string& key) const {
    const Json& value = (*values_)(key);
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::optional<std::vector<std::string>> Record::texts(const std::string& key) const {
    const Json& value = (*values_)(key);
    if (!value.is_array() ||
        !std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_string)))
        return std::nullopt;
    return value.get<std::vector<std::string>>();
}

void Record::set(const std::string& key, double value) {
    // Whole numbers are stored as integers, so 3.0 is written as 3. Below 1e15 the cast is exact,
    // and infinity and NAN fail the test and stay doubles.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        (*values_)[key] = static_cast<long long>(value);
    else
        (*values_)[key] = value;
}

void Record::set(const std::string& key, const std::string& value) {
    (*values_)[key] = value;
}

std::string Record::json() const {
    // Invalid UTF-8 in a text is replaced instead of making the dump throw.
    return values_->dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

LocalStore::LocalStore(const std::string& name)
    : path_(fs::absolute(fs::path(Runtime::current().options.storeFolder) / (name + ".json"))) {
    if (!fileExists(path_))
        return;
    try {
        written_ = readFile(path_);
        Record::operator=(parse(written_));
    } catch (const std::exception& error) {
        // The damaged text must not serve as the base of a later merge.
        written_.clear();
        setAside(error.what());
    }
}

void LocalStore::setAside(const std::string& reason) {
    std::string aside = path_ + ".damaged";
    // Earlier damaged files are kept: the names tried are .damaged, .damaged2, .damaged3 and so
    // on.
    for (int n = 2; fileExists(aside); ++n)
        aside = format("{}.damaged{}", path_, n);
    std::error_code failure;
    fs::rename(path_, aside, failure);
    mayWrite_ = !failure;
    warn(format("Can't read {} ({}): starting with defaults; the file is kept as {}", path_, reason,
                failure ? path_ : aside));
}

bool LocalStore::flush() {
    const std::string content = json();
    // Compares text, so a loaded file that was laid out differently is rewritten even when its
    // values are the same.
    if (content == written_)
        return true;
    try {
        if (!mayWrite_)
            throw std::runtime_error("the damaged file is in the way");
        const fs::path parent = fs::path(path_).parent_path();
        fs::create_directories(parent);
        const Descriptor folder(parent, O_RDONLY | O_DIRECTORY);
        // Taken before `merged` reads the file and held until `folder` closes, after the rename.
        flock(folder.fd, LOCK_EX); // windows take turns
        replaceAtomically(folder, path_, merged(path_, written_, content));
        // This store's own text, not the merged one: the next merge must tell what changed here
        // from what another window wrote.
        written_ = content;
        return true;
    } catch (const std::exception& error) {
        warn(format("Can't save {}: {}", path_, error.what()));
        return false;
    }
}

} // namespace rv
