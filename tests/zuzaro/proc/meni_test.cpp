#include "zuzaro/proc/core/meni.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using app::MenuBar;
using app::MenuPad;

// Every pad and bar by caption, as "pad/bar" (a pad alone by its caption),
// with whether it is enabled in `state`.
QMap<QString, bool> enabling(const app::MenuState &state)
{
    QMap<QString, bool> all;
    for (const MenuPad &pad : zuzaro::meni()) {
        all.insert(pad.caption, app::isEnabled(pad, state));
        for (const MenuBar &bar : pad.bars)
            if (bar.kind != MenuBar::Kind::Separator)
                all.insert(pad.caption + u'/' + bar.caption, app::isEnabled(bar, state));
    }
    return all;
}

}  // namespace

// The menu as each level sees it, with every form built or none, and with
// the work-order register open.
TEST(Meni, EnabledEntriesByLevelAndState)
{
    const QString dnevni = QStringLiteral("Izvestaji/Dnevni fiskalni izvestaj");
    const QString promet = QStringLiteral("Izvestaji/Promet i ruc");
    const QString ucinak = QStringLiteral("Izvestaji/Ucinak radnika");
    const QString zaPeriod = QStringLiteral("Izvestaji/Ucinak radnika za period");
    const QString radnici = QStringLiteral("Sifrarnici/Radnici");
    const QString komitenti = QStringLiteral("Sifrarnici/Komitenti");
    const QString nalog = QStringLiteral("Radni nalog");
    const QString specrn = QStringLiteral("Izvestaji/Specifikacija radnih naloga");
    const QString kraj = QStringLiteral("Kraj rada");
    struct Case {
        int level;
        bool registerOpen;
        QSet<QString> disabled;  // with every form but specrn there
    } cases[] = {
        {9, false, {promet, ucinak, zaPeriod, radnici, specrn}},
        {10, false, {radnici, specrn}},
        {11, false, {specrn}},
        {11, true, {nalog, specrn}},
        {0, true, {nalog, promet, ucinak, zaPeriod, radnici, specrn}},
    };
    zuzaro::Session s;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.registerOpen ? ", register open" : ""));
        s.user.prio = c.level;
        s.m.aktivan = c.registerOpen;
        const QMap<QString, bool> all =
            enabling(zuzaro::menuState(s, [](const QString &form) { return form != u"specrn"; }));
        ASSERT_TRUE(all.contains(dnevni) && all.contains(komitenti) && all.contains(kraj));
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            EXPECT_EQ(it.value(), !c.disabled.contains(it.key())) << it.key().toStdString();
    }
}

// A bar is greyed until its form is registered, and follows the register
// state as soon as it changes; the pads that open lists stay enabled.
TEST(Meni, BarsFollowTheRegistryAndTheConditionsWhenReadAgain)
{
    zuzaro::Session s;
    s.user.prio = 11;
    QSet<QString> registered;
    const app::MenuState state =
        zuzaro::menuState(s, [&registered](const QString &form) { return registered.contains(form); });
    QMap<QString, bool> all = enabling(state);
    EXPECT_FALSE(all.value(QStringLiteral("Radni nalog")));
    EXPECT_FALSE(all.value(QStringLiteral("Sifrarnici/Vozila")));
    EXPECT_TRUE(all.value(QStringLiteral("Sifrarnici")));
    EXPECT_TRUE(all.value(QStringLiteral("Kraj rada")));

    registered = {QStringLiteral("nalog"), QStringLiteral("vozila")};
    all = enabling(state);
    EXPECT_TRUE(all.value(QStringLiteral("Radni nalog")));
    EXPECT_TRUE(all.value(QStringLiteral("Sifrarnici/Vozila")));
    s.m.aktivan = true;
    EXPECT_FALSE(enabling(state).value(QStringLiteral("Radni nalog")));
    s.m.aktivan = false;
    EXPECT_TRUE(enabling(state).value(QStringLiteral("Radni nalog")));
}

// Pads and their keys as the workshop knows them; the levels the pick-lists
// take their editing from.
TEST(Meni, PadsKeysAndRegisterLevels)
{
    QStringList pads;
    for (const MenuPad &pad : zuzaro::meni())
        pads << pad.caption + u' ' + pad.key;
    EXPECT_EQ(pads, QStringList({QStringLiteral("Radni nalog Alt+R"), QStringLiteral("Izvestaji Alt+I"),
                                 QStringLiteral("Sifrarnici Alt+S"), QStringLiteral("Fiskalni izvestaji Alt+F"),
                                 QStringLiteral("Kraj rada Alt+K")}));
    zuzaro::Session s;
    const struct {
        const char *form;
        int prio;
        bool canEdit;
    } cases[] = {
        {"radnici", 10, false}, {"radnici", 11, true}, {"vozila", 0, true},
        {"ucrad", 9, false},    {"ucrad", 10, true},   {"nalog", 0, true},
        {"specrn", 0, true},    {"nepoznat", 99, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(c.prio));
        s.user.prio = c.prio;
        EXPECT_EQ(zuzaro::canEditRegister(s, QString::fromLatin1(c.form)), c.canEdit);
    }
}
