/*
 * Maps a C errno value to a short German cause for error messages. Common file and disk errors
 * have fixed wording, and related codes share one text. 0 gets a neutral text, and every other
 * code falls back to the C library's strerror text with the number.
 */
#include "platform/systemfehler.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

QString Systemfehlertext(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
        return u"kein Platz mehr auf dem Datenträger"_s;
    case EDQUOT:
        return u"das Speicherkontingent ist erschöpft"_s;
    case EFBIG:
        return u"die Datei würde größer, als das System erlaubt"_s;
    case EIO:
        return u"Ein-/Ausgabefehler des Datenträgers"_s;
    case EACCES:
    case EPERM:
        return u"keine Berechtigung"_s;
    case EROFS:
        return u"der Datenträger ist schreibgeschützt"_s;
    case ENOENT:
        return u"die Datei oder das Verzeichnis gibt es nicht"_s;
    case ENOTDIR:
        return u"ein Teil des Pfades ist kein Verzeichnis"_s;
    case EISDIR:
        return u"das ist ein Verzeichnis"_s;
    case ENAMETOOLONG:
        return u"der Dateiname ist zu lang"_s;
    case EMFILE:
    case ENFILE:
        return u"zu viele offene Dateien"_s;
    case EBUSY:
    case ETXTBSY:
        return u"die Datei ist in Gebrauch"_s;
    case ELOOP:
        return u"zu viele symbolische Verknüpfungen im Pfad"_s;
    case EEXIST:
        return u"die Datei gibt es schon"_s;
    case EXDEV:
        return u"die Datei kann nicht auf einen anderen Datenträger umbenannt werden"_s;
    case ENOMEM:
        return u"nicht genug Arbeitsspeicher"_s;
    // errno 0 means that no error was recorded, so there is no cause to name.
    case 0:
        return u"unbekannter Fehler"_s;
    // strerror's text follows the C library's locale, hence fromLocal8Bit.
    default:
        // Rare causes keep the system's own words, with their number to look up.
        return u"Systemfehler %1 (%2)"_s.arg(fehlernummer).arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}
