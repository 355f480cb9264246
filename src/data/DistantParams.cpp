/*
 * Fetches a small XML file and compares its version with the number of games here. `chargeXML`
 * only sends the request; `recoit` handles the answer later and passes a good one to
 * `compareVersion`. Any failure ends in `abandonne`, which logs it and leaves `OLDVERSION` false.
 */
#include "data/DistantParams.h"

#include "config/Config.h"
#include "config/Settings.h"
#include "runtime/core/Text.h"
#include "runtime/data/Xml.h"
#include "runtime/net/Http.h"

#include <cmath>

namespace rv {

namespace {

void abandonne(const std::string& raison) {
    debugLog("!!! Erreur XML distant " + raison);
    debugLog("******* KILL REMOTE ******");
    Config::OLDVERSION = false;
}

void compareVersion(const XmlElement& params) {
    debugLog("::: XML distant chargé");
    const XmlElement* element = params.child("version");
    const double lue = element ? parseNumber(element->content) : 0;
    // A missing or non-finite version counts as 0. With `VERSION` at 12, "13.7" becomes 13 and
    // sets the flag, while "12.9" becomes 12 and doesn't.
    const double version = std::isfinite(lue) ? std::trunc(lue) : 0;
    debugLog(format("::: VERSION : {} / {}", Config::VERSION, numberText(version)));
    Config::OLDVERSION = version > Config::VERSION;
}

void recoit(const HttpResponse& reponse) {
    if (!reponse.ok())
        return abandonne((reponse.securityError ? "SECURITY " : "") + reponse.error);
    try {
        // A body that can't be parsed throws, and is then treated like a failed request.
        compareVersion(XmlElement::parse(reponse.body));
    } catch (const std::exception& error) {
        debugLog(format("!!! XML Process error {}", error.what()));
        abandonne(error.what());
    }
}

} // namespace

void DistantParams::chargeXML() {
    debugLog("::: Charge XML distant");
    http().send({.url = format("https://{}/ruziravudored/params.xml", Settings::serviceHost),
                 .caFile = Settings::caFile},
                recoit);
}

} // namespace rv
