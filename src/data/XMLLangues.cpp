/*
 * Parses a language file and spreads its texts over `Langues`. An id listed in `LISTES` appends
 * its child lines to the matching arrays, while another id stores its content in
 * `Langues::textes`. Loading then ends in one of two ways: `_M.init()` on a refresh,
 * `Langues::initLangue()` otherwise. A read or parse error returns before either, whereas a
 * missing file goes through with no texts.
 */
#include "data/XMLLangues.h"

#include "Main.h"
#include "config/Langues.h"
#include "runtime/data/Files.h"
#include "runtime/data/Xml.h"

namespace rv {

namespace {

struct Liste {
    std::string_view id;
    Langues::Lignes* lignes;
    Langues::Lignes* insultes = nullptr;
};

constexpr std::array LISTES{
    Liste{"accueil", &Langues::tabAccueil},
    Liste{"lose", &Langues::tabLose, &Langues::tabLoseInsultes},
    Liste{"win", &Langues::tabWin},
    Liste{"finLose", &Langues::tabFinLose, &Langues::tabFinLoseInsultes},
    Liste{"finMedium", &Langues::tabFinMedium},
    Liste{"finWin", &Langues::tabFinWin},
    Liste{"Jeux", &Langues::TAB_JEUX_TITRE},
};

void distribue(const XmlElement& texte) {
    const std::string id = texte.attribute("id");
    const auto liste = std::ranges::find(LISTES, id, &Liste::id);
    if (liste == LISTES.end()) {
        Langues::textes[id] = texte.content;
        return;
    }
    for (const XmlElement& ligne : texte.children) {
        // The mark counts where the list has an `insultes` array: in "lose" such a line goes
        // there, in "win" it joins the ordinary ones.
        const bool insulte = liste->insultes && ligne.attribute("insulte") == "oui";
        (insulte ? liste->insultes : liste->lignes)->push_back(ligne.content);
    }
}

} // namespace

void XMLLangues::chargeLangue(int code, bool refresh) {
    chargeFichier(dataPath(format("xml/langue{}.xml", code)), refresh);
}

void XMLLangues::chargeFichier(const std::string& file, bool refresh) {
    XmlElement textes;
    try {
        if (fileExists(file))
            textes = XmlElement::parse(readFile(file));
    } catch (const std::exception& error) {
        debugLog(format("//! ERREUR XML !! {}", error.what()));
        if (refresh) // the window stays empty, so say why
            warn(format("can't read the language file {}: {}", file, error.what()));
        return;
    }
    // Parsing is complete by now, so a broken file has left `Langues` untouched.
    for (const XmlElement& texte : textes.children)
        distribue(texte);

    if (refresh) {
        debugLog("::: XML Langues chargé !");
        _M.init();
    } else {
        Langues::initLangue();
    }
}

} // namespace rv
