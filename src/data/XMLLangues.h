#pragma once

#include <string>

namespace rv {

class Main;

/// Reads a language table into `Langues`.
class XMLLangues {
public:
    explicit XMLLangues(Main& main) : _M(main) {}

    void chargeLangue(int code, bool refresh);
    /// The same from any file. One that is missing reads as empty; a broken one stops there.
    void chargeFichier(const std::string& file, bool refresh);

private:
    Main& _M;
};

} // namespace rv
