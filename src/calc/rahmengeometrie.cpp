/*
 * Computes frame measurements from body measurements in 25 numbered steps, storing each result in
 * the record and reporting it to an optional callback. Every division, square root, arcsine and
 * reported value goes through guard helpers that throw Abbruch on a zero divisor, out-of-domain
 * input or a non-finite value. berechneRahmen catches the abort and keeps what was stored so far.
 * A step whose inputs from earlier steps are zero is skipped, so one zero can silence later steps.
 */
#include "calc/rahmengeometrie.h"

#include "calc/zahltext.h"

#include <cmath>

namespace {

// sinG, cosG and tanG multiply their degree argument by this before calling the std functions.
constexpr double Grad = 0.017453292519943295769;

struct Konstanten {
    double K_vl;
    double K_hl;
    double K_sl;
};

// One row per frame kind, indexed by Rahmentyp; steps 15, 16 and 18 read K_vl, K_hl and K_sl from
// it.
constexpr Konstanten konstanten[Rahmentyp::Anzahl] = {
    {15, 385, 438}, {80, 390, 408}, {80, 390, 408}, {80, 390, 408}, {80, 390, 408}, {0, 390, 408},
};

// An unguarded operation met a zero divisor or left its domain.
struct Abbruch {
    // Carried from the throwing helper to the catch in berechneRahmen, which copies it into the
    // result.
    Rechenfehler fehler;
};

// A value beyond the largest double ends the run like a zero divisor, so that
// no INF reaches a result or a later step.
double endlich(double x)
{
    // INF becomes Ueberlauf and NaN becomes UngueltigeOperation. A finite value is returned
    // unchanged, so the call can wrap an expression inline.
    if (!std::isfinite(x)) [[unlikely]]
        throw Abbruch{std::isnan(x) ? Rechenfehler::UngueltigeOperation : Rechenfehler::Ueberlauf};
    return x;
}

double teile(double zaehler, double nenner)
{
    // 0/0 and NaN/0 count as invalid operations, any other numerator as a division by zero. A
    // divisor of -0.0 compares equal to 0.0 and aborts too.
    if (nenner == 0.0)
        throw Abbruch{zaehler == 0.0 || std::isnan(zaehler) ? Rechenfehler::UngueltigeOperation
                                                            : Rechenfehler::DivisionDurchNull};
    return zaehler / nenner;
}

double wurzel(double x)
{
    if (x < 0.0 || std::isnan(x))
        throw Abbruch{Rechenfehler::UngueltigeOperation};
    return std::sqrt(x);
}

double arcsin(double x)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // aborts.
    if (!(x >= -1.0 && x <= 1.0))
        throw Abbruch{Rechenfehler::UngueltigeOperation};
    return std::asin(x);
}

double sinG(double grad) { return std::sin(grad * Grad); }
double cosG(double grad) { return std::cos(grad * Grad); }
double tanG(double grad) { return std::tan(grad * Grad); }

class Lauf {
public:
    Lauf(const Rahmeneingaben& e, ErgebnisMelder melder, TRahmenmasse& masse)
        : m_e(e), m_melder(melder), m_masse(masse)
    {
    }

    // The value is checked before it is stored, so neither the record nor the callback ever sees
    // INF or NaN; the record is written before the callback runs.
    void zeige(Ergebnis erg, double wert)
    {
        endlich(wert);
        m_masse.setze(erg, wert);
        m_melder(erg, wert);
    }

    void rechne()
    {
        const auto& e = m_e;
        const int typ = e.Rahmentyp;
        // berechneRahmen has already limited typ to 0..Anzahl-1, so this index stays inside the
        // table.
        const Konstanten& k = konstanten[typ];
        const double IB = e.Innenbeinlaenge;
        const double alpha = e.alpha;
        const double beta = e.beta;
        const double b = e.b;
        const double f = e.f;

        zeige(Ergebnis::alpha, alpha);                     // 1
        zeige(Ergebnis::beta, beta);                       // 2
        const double epsilon = 180.0 - beta;               // 3
        zeige(Ergebnis::epsilon, epsilon);
        zeige(Ergebnis::b, b);                             // 4

        // For kinds 2 and 3 the reported rh has the fork raise subtracted, while the rh used by
        // steps 8, 10 and 18 keeps it.
        double rh = 0;                                     // 5
        switch (typ) {
        case Rahmentyp::Rennrad:
            rh = (teile(e.Oberschlaenge, e.Unterschlaenge) - 1.11) + 0.66 * IB;
            zeige(Ergebnis::rh, rh);
            break;
        case Rahmentyp::HardtailMTB:
            rh = 0.57404 * IB;
            zeige(Ergebnis::rh, rh);
            break;
        case Rahmentyp::MTBFedergabel:
            rh = endlich(0.57404 * IB);
            zeige(Ergebnis::rh, rh - e.Federgabel);
            break;
        case Rahmentyp::FullsuspensionMTB:
            rh = endlich(0.5715 * IB);
            zeige(Ergebnis::rh, rh - e.Federgabel);
            break;
        case Rahmentyp::SportTourenbike:
            rh = 0.61 * IB;
            zeige(Ergebnis::rh, rh);
            break;
        default:
            rh = 0.66 * IB;
            zeige(Ergebnis::rh, rh);
            break;
        }

        zeige(Ergebnis::sh, (typ == Rahmentyp::Rennrad ? 0.885 : 0.893) * IB); // 6

        // Rennrad reports the stem length here and every other kind at step 25, so the callback
        // order differs by kind.
        if (typ == Rahmentyp::Rennrad)                     // 7
            zeige(Ergebnis::vorbau, Vorbaulaenge(e.Koerpergroesse));

        const double sinAlpha = sinG(alpha);
        const double c = sinAlpha * rh;                    // 8
        zeige(Ergebnis::c, c);

        // Example: Armlaenge 600 and Schulterbreite 400 give 1600 / 3.2 = 500, then 485 for
        // Geschlecht 0 and 470 with Fahrstil 2.
        double ol = (2.0 * e.Armlaenge + e.Schulterbreite) / 3.2; // 9
        if (e.Geschlecht == 0)
            ol -= 15;
        if (e.Fahrstil == 1)
            ol -= 5;
        if (e.Fahrstil == 2)
            ol -= 15;
        zeige(Ergebnis::ol, ol);
        // Steps 11 and 19 use this value from RundeWieAngezeigt, not ol itself (except rl for
        // Rennrad).
        const double ol_r = RundeWieAngezeigt(ol, 2);

        double d = 0;                                      // 10
        if (rh != 0) {
            d = cosG(alpha) * rh;
            zeige(Ergebnis::d, d);
        }

        double x_kopf = 0;                                 // 11
        if (d != 0 && ol_r != 0)
            x_kopf = endlich(ol_r - d);

        zeige(Ergebnis::f, f);                             // 12

        double s_kopf = 0;                                 // 13
        if (c != 0 && x_kopf != 0)
            s_kopf = endlich(wurzel(x_kopf * x_kopf + c * c));

        double x_gabel = 0;                                // 14
        // Beta 0 makes tanG(beta) exactly 0, and the run aborts here.
        if (c != 0 && f != 0)
            x_gabel = endlich(teile(c - f, tanG(beta)));

        double vl = 0;                                     // 15
        if (f != 0 && x_kopf != 0 && x_gabel != 0 && b != 0) {
            const double x = x_kopf + x_gabel + b;
            vl = wurzel(x * x + f * f) + k.K_vl;
            zeige(Ergebnis::vl, vl);
        }

        double hl = 0;                                     // 16
        if (vl != 0) {
            hl = teile(k.K_hl, cosG(90.0 - alpha));
            zeige(Ergebnis::hl, hl);
        }

        double x_hl = 0;                                   // 17
        if (hl != 0 && f != 0)
            x_hl = endlich(wurzel(hl * hl - f * f));

        double sl_d = 0;                                   // 18
        double sl_x = 0;
        if (rh != 0) {
            // Runs whenever rh is non-zero, so an epsilon of 0 (beta 180) makes sinG(epsilon) 0
            // and aborts in teile.
            const double sl = teile(sinAlpha * (rh + 20.0) - k.K_sl, sinG(epsilon));
            zeige(Ergebnis::sl, sl);
            const double sl_1 = endlich(teile(sinG(epsilon - 90.0) * sl, sinAlpha));
            const double sl_2 = endlich(tanG(90.0 - alpha) * sl);
            sl_d = endlich(sl_1 - sl_2);
            sl_x = endlich(teile(sl_d, tanG((epsilon - 90.0) - (90.0 - alpha))));
        }

        double rl1 = 0;                                    // 19
        if (ol_r != 0) {
            const double rl = sinAlpha * (typ == Rahmentyp::Rennrad ? ol : ol_r);
            zeige(Ergebnis::rl, rl);
            rl1 = rl + sl_d;
            zeige(Ergebnis::rl1, rl1);
        }

        double s_unten = 0;                                // 20
        // If s_kopf squared is below rl1 squared, the run aborts in wurzel rather than skipping
        // this step.
        if (s_kopf != 0 && rl1 != 0)
            s_unten = endlich(wurzel(s_kopf * s_kopf - rl1 * rl1));

        double s_rest = 0;                                 // 21
        if (s_unten != 0 && sl_x != 0)
            s_rest = endlich(s_unten - sl_x);

        // Requires a non-zero x_hl from step 17, although the value reported is only hl + vl.
        if (x_hl != 0 && x_kopf != 0 && x_gabel != 0 && b != 0) // 22
            zeige(Ergebnis::Rst, hl + vl);

        if (rl1 != 0 && s_rest != 0)                       // 23
            zeige(Ergebnis::gamma, std::atan(teile(rl1, s_rest)) / Grad);

        if (hl != 0 && f != 0) {                           // 24
            // Same condition as step 17, which has already aborted if f squared exceeded hl
            // squared.
            const double w_hl = arcsin(teile(f, hl)) / Grad;
            if (w_hl != 0)
                zeige(Ergebnis::delta, 90.0 - w_hl - (90.0 - alpha));
        }

        if (typ != Rahmentyp::Rennrad)                     // 25
            zeige(Ergebnis::vorbau, Vorbaulaenge(e.Koerpergroesse));
    }

private:
    const Rahmeneingaben& m_e;
    ErgebnisMelder m_melder;
    TRahmenmasse& m_masse;
};

} // namespace

std::string_view Fehlertext(Rechenfehler fehler)
{
    switch (fehler) {
    case Rechenfehler::DivisionDurchNull:
        return "Gleitkommadivision durch Null";
    case Rechenfehler::UngueltigeOperation:
        return "Ungültige Gleitkommaoperation";
    case Rechenfehler::Ueberlauf:
        return "Gleitkommaüberlauf";
    case Rechenfehler::keiner:
        break;
    }
    return {};
}

double Vorbaulaenge(double koerpergroesse)
{
    // Continuous at both bounds: 1600 gives 80, 1900 gives 140, and 1750 gives (175 - 160) * 2 +
    // 80 = 110.
    if (koerpergroesse < 1600)
        return 80;
    if (koerpergroesse > 1900)
        return 140;
    return (koerpergroesse / 10.0 - 160.0) * 2.0 + 80.0;
}

Rechenergebnis berechneRahmen(const Rahmeneingaben& e, ErgebnisMelder melder)
{
    Rechenergebnis ergebnis;
    // Out of range: the default record comes back with fehler keiner, and the callback is never
    // called.
    if (e.Rahmentyp < 0 || e.Rahmentyp >= Rahmentyp::Anzahl)
        return ergebnis;
    // Lauf writes straight into ergebnis.masse, so results stored before an Abbruch stay in the
    // returned record.
    Lauf lauf(e, melder, ergebnis.masse);
    try {
        lauf.rechne();
    } catch (const Abbruch& abbruch) {
        ergebnis.fehler = abbruch.fehler;
    }
    return ergebnis;
}
