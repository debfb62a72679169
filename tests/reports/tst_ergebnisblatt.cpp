// What a result sheet is made of: report, title, remark and the parameters.

#include "reports/ergebnisblatt.h"
#include "settings/record/berechnungsparameter.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Ergebnisblatt;

// Checks the free functions of Ergebnisblatt: report name and title per rider, the memo text per
// frame type, the full parameter list, and the label texts built from frame measures.
class TestErgebnisblatt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void berichtNachGeschlechtUndArt_data();
    void berichtNachGeschlechtUndArt();
    void memoDerGruppe_data();
    void memoDerGruppe();
    void parameterEinesFahrers();
    void labeltexteWieDasErgebnisfeld();
};

void TestErgebnisblatt::berichtNachGeschlechtUndArt_data()
{
    QTest::addColumn<int>("geschlecht");
    QTest::addColumn<int>("rahmentyp");
    QTest::addColumn<QString>("bericht");
    QTest::addColumn<QString>("titel");
    // The loop indexes both arrays with r up to Rahmentyp::Anzahl, so each needs one entry per
    // frame type; gruppe folds the types into three report groups.
    const QString titel[] = {u"Rennradrahmen für "_s,          u"Hardtail MTB-Rahmen für "_s,
                             u"MTB-Rahmen mit Federgabel für "_s, u"Fullsuspension MTB-Rahmen für "_s,
                             u"Sport-/Tourenbike Rahmen für "_s,  u"Trekking-/Reiserad Rahmen für "_s};
    const QString gruppe[] = {u"Rennrad"_s, u"MTB"_s, u"MTB"_s, u"MTB"_s, u"Trekking"_s, u"Trekking"_s};
    // Example: g = 1, r = 2 expects report "MTB_Mann" and title "MTB-Rahmen mit Federgabel für ".
    for (int g = 0; g < 2; ++g)
        for (int r = 0; r < Rahmentyp::Anzahl; ++r)
            QTest::addRow("%s %d", g ? "Mann" : "Frau", r)
                << g << r << gruppe[r] + (g ? u"_Mann"_s : u"_Frau"_s) << titel[r];
    // An invalid frame type empties both report name and title.
    QTest::newRow("ohne Art") << 1 << -1 << QString() << QString();
    // An invalid sex empties only the report name, because the title depends on the frame type
    // alone.
    QTest::newRow("ohne Geschlecht") << -1 << 0 << QString() << u"Rennradrahmen für "_s;
}

void TestErgebnisblatt::berichtNachGeschlechtUndArt()
{
    QFETCH(int, geschlecht);
    QFETCH(int, rahmentyp);
    // Berichtsname uses sex and frame type; Titel uses only the frame type.
    QTEST(Berichtsname(geschlecht, rahmentyp), "bericht");
    QTEST(Titel(rahmentyp), "titel");
}

// Type 0 reads Memo1, types 1 to 3 share e_mtb_text, and types 4 and 5 each read their own list;
// lines are joined with '\n', and an empty entry stays an empty line, as in "Sport\n\nTouren".
void TestErgebnisblatt::memoDerGruppe_data()
{
    QTest::addColumn<int>("rahmentyp");
    QTest::addColumn<QString>("memo");
    QTest::newRow("Rennrad") << 0 << u"Renn 1\nRenn 2"_s;
    for (int r = 1; r <= 3; ++r)
        QTest::addRow("MTB %d", r) << r << u"MTB"_s;
    QTest::newRow("Sport-Touren") << 4 << u"Sport\n\nTouren"_s;
    QTest::newRow("Trekking") << 5 << u"Trekking"_s;
    QTest::newRow("ohne Art") << -1 << QString();
}

void TestErgebnisblatt::memoDerGruppe()
{
    QFETCH(int, rahmentyp);
    // Each list gets distinct text, so every row shows which list Memo picked.
    TBerechnungsParameter p;
    p.Memo1 = QStringList{u"Renn 1"_s, u"Renn 2"_s};
    p.e_mtb_text = QStringList{u"MTB"_s};
    p.E_ST_text = QStringList{u"Sport"_s, QString(), u"Touren"_s};
    p.E_TR_text = QStringList{u"Trekking"_s};
    QTEST(Memo(p, rahmentyp), "memo");
}

void TestErgebnisblatt::parameterEinesFahrers()
{
    Daten d;
    // Each label text is "<index>", so the expected list shows which result slot feeds which
    // parameter name.
    for (std::size_t i = 0; i < AnzahlErgebnisse; ++i)
        d.labeltexte[i] = u"<%1>"_s.arg(i);
    d.eintraege.Name = "Anna";
    d.eintraege.Rahmentyp = Rahmentyp::FullsuspensionMTB;
    d.eintraege.Koerpergroesse = "1700";
    d.eintraege.Armlaenge = "600";
    d.eintraege.Unterarmlaenge = "330";
    d.eintraege.Innenbeinlaenge = "820";
    d.eintraege.Oberschlaenge = "430";
    d.eintraege.Unterschlaenge = "420";
    d.eintraege.Rumpflaenge = "580";
    d.eintraege.Schulterbreite = "380";
    d.datum = QDate(2026, 3, 7);
    d.memo = u"Zeile 1\nZeile 2"_s;
    d.fontColor = u"clNavy"_s;

    // Yields the marker that the slot of result e was given.
    auto l = [](Ergebnis e) { return u"<%1>"_s.arg(static_cast<std::size_t>(e)); };
    // Body measures gain " mm", Text_Namen is the title followed by the name, the date is written
    // dd.MM.yyyy, and memo and font colour pass through unchanged.
    const Parameterliste erwartet{
        {u"Oberrohrlaenge"_s, l(Ergebnis::ol)},
        {u"d"_s, l(Ergebnis::d)},
        {u"rl"_s, l(Ergebnis::rl)},
        {u"rl1"_s, l(Ergebnis::rl1)},
        {u"rh"_s, l(Ergebnis::rh)},
        {u"hl"_s, l(Ergebnis::hl)},
        {u"vl"_s, l(Ergebnis::vl)},
        {u"c"_s, l(Ergebnis::c)},
        {u"sl"_s, l(Ergebnis::sl)},
        {u"f"_s, l(Ergebnis::f)},
        {u"b"_s, l(Ergebnis::b)},
        {u"rst"_s, l(Ergebnis::Rst)},
        {u"w_a"_s, l(Ergebnis::alpha)},
        {u"w_e"_s, l(Ergebnis::epsilon)},
        {u"w_g"_s, l(Ergebnis::gamma)},
        {u"w_d"_s, l(Ergebnis::delta)},
        {u"w_b"_s, l(Ergebnis::beta)},
        {u"koerpergroesse"_s, u"1700 mm"_s},
        {u"armlaenge"_s, u"600 mm"_s},
        {u"unterarmlaenge"_s, u"330 mm"_s},
        {u"schrittlaenge"_s, u"820 mm"_s},
        {u"oberschenkellaenge"_s, u"430 mm"_s},
        {u"unterschenkellaenge"_s, u"420 mm"_s},
        {u"rumpflaenge"_s, u"580 mm"_s},
        {u"schulterbreite"_s, u"380 mm"_s},
        {u"Text_Namen"_s, u"Fullsuspension MTB-Rahmen für Anna"_s},
        {u"Datum"_s, u"07.03.2026"_s},
        {u"Memo"_s, u"Zeile 1\nZeile 2"_s},
        {u"FontColor"_s, u"clNavy"_s},
    };
    // The whole list is compared, so the order and the count of 29 entries are part of the
    // contract.
    QCOMPARE(Ergebnisblatt::Parameter(d), erwartet);
}

// Labeltexte formats each set value exactly as Labeltext does: lengths end in " mm" and angles in
// "°"; an unset slot keeps only its bare unit.
void TestErgebnisblatt::labeltexteWieDasErgebnisfeld()
{
    // Only rh and alpha are set; ol and beta stay unset.
    TRahmenmasse m;
    m.setze(Ergebnis::rh, 560.04);
    m.setze(Ergebnis::alpha, 73.5);
    const auto texte = Labeltexte(m);
    QCOMPARE(texte[static_cast<std::size_t>(Ergebnis::rh)], QString::fromStdString(Labeltext(Ergebnis::rh, 560.04)));
    QVERIFY(texte[static_cast<std::size_t>(Ergebnis::rh)].endsWith(u" mm"_s));
    QVERIFY(texte[static_cast<std::size_t>(Ergebnis::alpha)].endsWith(u"°"_s));
    // Not computed: the empty panel's texts.
    QCOMPARE(texte[static_cast<std::size_t>(Ergebnis::ol)], u"mm"_s);
    QCOMPARE(texte[static_cast<std::size_t>(Ergebnis::beta)], u"°"_s);
}

QTEST_GUILESS_MAIN(TestErgebnisblatt)
#include "tst_ergebnisblatt.moc"
