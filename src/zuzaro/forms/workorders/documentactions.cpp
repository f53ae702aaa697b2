// The work-order register's document buttons: the numbered documents, the
// order prints and the fiscal receipt of its current order.
#include "zuzaro/forms/core/programforms.h"
#include "zuzaro/forms/workorders/nalog.h"
#include "zuzaro/forms/workorders/orderactions.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The FormRegistry argument stays unnamed because no window is added by name here; the lambda just
// fills Nalog's table of actions. A button finds its action by caption, so each caption must equal
// an entry of Nalog::documentButtons() letter for letter, or its click does nothing.
const AreaForms orderDocumentButtons([](FormRegistry &) {
    const std::pair<QString, OrderDocument> documents[] = {
        {u"Faktura sa cenama"_s, OrderDocument::Faktura},   {u"Faktura bez cena"_s, OrderDocument::FakturaBezCena},
        {u"Prilog sa cenama"_s, OrderDocument::Prilog},     {u"Prilog bez cena"_s, OrderDocument::PrilogBezCena},
        {u"Št. got. računa"_s, OrderDocument::Gotovinski}};
    // The action outlives this loop and the local array, so it captures its own copy of d and
    // takes session, order number and parent window at each click.
    for (const auto &[caption, d] : documents)
        Nalog::setDocumentAction(caption, [d](Session &s, const QString &broj, QWidget *parent) {
            printOrderDocument(s, broj, d, parent);
        });
    const std::pair<QString, OrderPrintKind> prints[] = {{u"Štampa naloga vrednost"_s, OrderPrintKind::Vrednost},
                                                         {u"Štampa TREVAN naloga"_s, OrderPrintKind::Trevan},
                                                         {u"Štampa naloga cene"_s, OrderPrintKind::Cene}};
    for (const auto &[caption, kind] : prints)
        Nalog::setDocumentAction(caption, [kind](Session &s, const QString &broj, QWidget *parent) {
            printOrder(s, broj, kind, parent);
        });
    // The returned dialog pointer is dropped, as are the results of the two print calls above.
    Nalog::setDocumentAction(u"Fiskalni racun"_s, [](Session &s, const QString &broj, QWidget *parent) {
        fiscalReceiptOfOrder(s, broj, parent);
    });
});

}  // namespace
}  // namespace zuzaro
