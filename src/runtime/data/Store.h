#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rv {

/// Throws, saying what is wrong, unless `text` is one JSON value.
void checkJson(const std::string& text);

/// A flat JSON object. A key that is missing or of another type reads as nothing.
class Record {
public:
    Record();
    Record(Record&&) noexcept;
    Record& operator=(Record&&) noexcept;
    ~Record();

    /// Throws unless `json` is one object.
    static Record parse(const std::string& json);

    bool has(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
    /// A list that holds only texts.
    std::optional<std::vector<std::string>> texts(const std::string& key) const;
    void set(const std::string& key, double value);
    void set(const std::string& key, const std::string& value);
    std::string json() const;

private:
    struct Values;
    std::unique_ptr<Values> values_;
};

/// A record kept between runs, as `<name>.json` in the runtime's store folder. A file that can't
/// be read is set aside under another name and the store starts empty.
class LocalStore : public Record {
public:
    explicit LocalStore(const std::string& name);

    /// Atomic and synced. A failure is reported on standard error and leaves the old file.
    bool flush();

private:
    void setAside(const std::string& reason);

    std::string path_;
    std::string written_;
    bool mayWrite_ = true;
};

} // namespace rv
