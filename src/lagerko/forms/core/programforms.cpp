#include "lagerko/forms/core/programforms.h"

#include "lagerko/forms/core/azuriraj.h"
#include "lagerko/forms/core/indexiraj.h"
#include "lagerko/forms/core/mlozinka.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/firma.h"
#include "lagerko/forms/masterdata/komitenti.h"
#include "lagerko/forms/masterdata/magacin1.h"
#include "lagerko/forms/masterdata/zapar.h"
#include "lagerko/forms/receipts/kalkulac.h"
#include "lagerko/forms/receipts/medju.h"
#include "lagerko/forms/receipts/kalkulacu.h"
#include "lagerko/forms/receipts/speckalk.h"
#include "lagerko/forms/receipts/specmedju.h"
#include "lagerko/forms/receipts/medju1.h"
#include "lagerko/forms/receipts/uikalk1.h"
#include "lagerko/forms/receipts/uimskalk.h"
#include "lagerko/forms/receipts/uizavtros.h"
#include "lagerko/forms/sales/brfiskala.h"
#include "lagerko/forms/sales/fakt.h"
#include "lagerko/forms/sales/fiskal.h"
#include "lagerko/forms/sales/gotovina.h"
#include "lagerko/forms/sales/ifakt.h"
#include "lagerko/forms/sales/period.h"
#include "lagerko/forms/masterdata/banke.h"
#include "lagerko/forms/masterdata/grupe.h"
#include "lagerko/forms/masterdata/grupe1.h"
#include "lagerko/forms/masterdata/kurs.h"
#include "lagerko/forms/masterdata/napomena.h"
#include "lagerko/forms/masterdata/proizvod.h"
#include "lagerko/forms/masterdata/tarife.h"
#include "lagerko/forms/masterdata/textpla.h"
#include "lagerko/forms/masterdata/textpor.h"
#include "lagerko/forms/masterdata/vrstezav.h"
#include "lagerko/forms/masterdata/roba.h"
#include "lagerko/forms/masterdata/sklop.h"
#include "lagerko/forms/masterdata/vozila.h"
#include "lagerko/forms/masterdata/zamena.h"
#include "lagerko/forms/sales/specfak.h"
#include "lagerko/forms/sales/fakto.h"
#include "lagerko/forms/sales/specfako.h"
#include "lagerko/forms/shared/programentries.h"
#include "lagerko/forms/sales/specifak.h"

namespace lagerko {

FormRegistry &programForms()
{
    static FormRegistry forms = [] {
        FormRegistry r;
        registerProgramForms(r);
        return r;
    }();
    return forms;
}

// One line per form, under the name the menu and the other forms use.
void registerProgramForms(FormRegistry &forms)
{
    forms.add(QStringLiteral("azuriraj"), [](Session &s, QWidget *parent) { return new Azuriraj(s, parent); });
    forms.add(QStringLiteral("fenix"), [](Session &s, QWidget *parent) -> QWidget * {
        runFenix(s, parent);
        return nullptr;
    });
    forms.add(QStringLiteral("radnici"), [](Session &s, QWidget *parent) { return new Radnici(s, parent); });
    forms.add(QStringLiteral("mlozinka"), [](Session &s, QWidget *parent) { return new Mlozinka(s, parent); });
    // receipts for the fiscal printer and the till, over the document the
    // caller set in m.tipfak, m.magacin, m.brdok and the line buffer; the
    // modal ones return when they close
    forms.add(QStringLiteral("fiskal"), [](Session &s, QWidget *parent) -> QWidget * {
        Fiskal(s, ReceiptScreen::documentReceipt(s), parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("gotovina"), [](Session &s, QWidget *parent) {
        return new Gotovina(s, ReceiptScreen::documentReceipt(s), parent);
    });
    forms.add(QStringLiteral("brfiskala"), [](Session &s, QWidget *parent) -> QWidget * {
        Brfiskala(s, parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("period"), [](Session &s, QWidget *parent) { return new Period(s, parent); });
    // goods invoices: the list (its entry opens from it) and the specification
    forms.add(QStringLiteral("fakt"), ProgramDocumentList::opener<Fakt>());
    forms.add(QStringLiteral("specfak"), [](Session &s, QWidget *parent) { return new Specfak(s, parent); });
    // service invoices: the list and its period specification
    forms.add(QStringLiteral("fakto"), ProgramDocumentList::opener<Fakto>());
    forms.add(QStringLiteral("specfako"), [](Session &s, QWidget *parent) { return new Specfako(s, parent); });
    // partners, warehouses, company data
    forms.add(QStringLiteral("komitenti"), [](Session &s, QWidget *parent) { return new Komitenti(s, parent); });
    forms.add(QStringLiteral("magacin"),
              [](Session &s, QWidget *parent) { return new Magacin1(s, Magacin1::Twin::Magacin, parent); });
    forms.add(QStringLiteral("firma"), [](Session &s, QWidget *parent) { return new Firma(s, parent); });
    forms.add(QStringLiteral("zapar"), [](Session &s, QWidget *parent) { return new Zapar(s, parent); });
    // code lists, tariffs, bank accounts, exchange rates
    forms.add(QStringLiteral("grupe1"), [](Session &s, QWidget *parent) { return new Grupe1(s, parent); });
    forms.add(QStringLiteral("proizvod"), [](Session &s, QWidget *parent) { return new Proizvod(s, parent); });
    forms.add(QStringLiteral("textpla"), [](Session &s, QWidget *parent) { return new Textpla(s, parent); });
    forms.add(QStringLiteral("napomena"), [](Session &s, QWidget *parent) { return new Napomena(s, parent); });
    forms.add(QStringLiteral("vrstezav"), [](Session &s, QWidget *parent) { return new Vrstezav(s, parent); });
    forms.add(QStringLiteral("textpor"), [](Session &s, QWidget *parent) { return new Textpor(s, parent); });
    forms.add(QStringLiteral("grupe"), [](Session &s, QWidget *parent) { return new Grupe(s, parent); });
    forms.add(QStringLiteral("tarife"), [](Session &s, QWidget *parent) { return new Tarife(s, parent); });
    forms.add(QStringLiteral("banke"), [](Session &s, QWidget *parent) { return new Banke(s, parent); });
    forms.add(QStringLiteral("kurs"), [](Session &s, QWidget *parent) { return new Kurs(s, parent); });
    // domestic costings and transfers
    forms.add(QStringLiteral("kalkulac"), ProgramDocumentList::opener<Kalkulac>());
    forms.add(QStringLiteral("medju"), ProgramDocumentList::opener<Medju>());
    // goods
    forms.add(QStringLiteral("roba"), [](Session &s, QWidget *parent) { return new Roba(s, parent); });
    forms.add(QStringLiteral("vozila"), [](Session &s, QWidget *parent) { return new Vozila(s, parent); });
    forms.add(QStringLiteral("sklop"), [](Session &s, QWidget *parent) { return new Sklop(s, parent); });
    forms.add(QStringLiteral("zamena"), [](Session &s, QWidget *parent) { return new Zamena(s, parent); });
    // import costings and the period specifications of costings and transfers
    forms.add(QStringLiteral("kalkulacu"), ProgramDocumentList::opener<Kalkulacu>());
    forms.add(QStringLiteral("speckalk"), [](Session &s, QWidget *parent) { return new Speckalk(s, parent); });
    forms.add(QStringLiteral("specmedju"), [](Session &s, QWidget *parent) { return new Specmedju(s, parent); });
    // the older receipt forms, opened by no menu: the dependent costs of the
    // costing in m.magacin + m.brdok, and the older transfer list
    forms.add(QStringLiteral("uizavtros"), [](Session &s, QWidget *parent) -> QWidget * {
        Uizavtros(s, s.m.magacin, s.m.brdok, parent).exec();
        return nullptr;
    });
    forms.add(QStringLiteral("medju1"), ProgramDocumentList::opener<Medju1>());
    programEntries().add(QStringLiteral("uikalk1"), [](Session &s, const ui::DocumentContext &c, QWidget *parent) {
        return new Uikalk1(s, c, parent);
    });
    programEntries().add(QStringLiteral("uimskalk"), [](Session &s, const ui::DocumentContext &c, QWidget *parent) {
        return new Uimskalk(s, c, parent);
    });
    // internal delivery notes and their specification
    forms.add(QStringLiteral("ifakt"), [](Session &s, QWidget *parent) { return new Ifakt(s, parent); });
    forms.add(QStringLiteral("specifak"), [](Session &s, QWidget *parent) { return new Specifak(s, parent); });
}

}  // namespace lagerko
