#pragma once

#include "common/core/decimal.h"
#include "common/data/fieldmap.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zuzaro {

using core::Decimal;

// A work order in memory as its entry edits it: the header of `nalozi` and
// its six detail tables, each held as the rows the order keeps (the entry's
// twins). Opened from and saved to the service container by orderstore.h;
// the totals are ordertotals.h's.

// The header (nalozi).
struct OrderHeader {
    QString broj;                // six digits, "000123"
    QDate datum;                 // reception date
    QString vreme;               // reception time "HH:mm:ss"
    QString doterao, preuzeo;    // "Vozilo predao:", "Vozilo preuzeo:"
    QString tel1, tel2;
    int km = 0;
    int gorivo = 0;              // 1 "R" .. 5 "1/1"; 0 none chosen
    QString vozilo;              // vehicle code
    QString imevlas, registra, registra1, sasija, marka, tip;
    QString kupdob;              // the owner, the customer of the invoice
    QDate datodl;                // finish date
    QString vreodl;              // finish time
    QDate datsta;                // "Datum stampe:"
    QDate valuta;
    int zavrsen = 0;             // 1 finished
    QString dalipdv = QStringLiteral("D");  // "D": VAT is charged
    Decimal usluge, materijal, porez, ukupno;  // as the save stores them (ordertotals.h)
    Decimal kurs = 1;            // the rate the material prices are multiplied by
    QString napomena;
    // Kept as read: no screen shows them.
    QString zuzaro, kampa;
    QDate pocgar;
    int trosop = 0;
    // Written by the documents, the register's mark; the entry keeps them.
    int faktura = 0, racun = 0;
    QString fakturisano, stampan;
    int oznaka = 0;

    bool chargesVat() const { return dalipdv.trimmed().toUpper() == u"D"; }
    bool finished() const { return zavrsen == 1; }
};

// A material line (nalmat): taken from the stock of warehouse "02".
struct MaterialLine {
    QString sifra, naziv, jm;
    Decimal kolicina;
    Decimal ncena;   // purchase price in "02" at entry
    Decimal pcena;   // selling price after the rebate, before the rate and VAT
    Decimal rabat;
    QDate datum;     // the order's reception date
    Decimal npcena;  // no writer: 0
};

// A service line (nalusl).
struct ServiceLine {
    QString opis;    // starts as the catalogue name
    Decimal cena;    // the amount charged
    Decimal ncena;   // purchase cost typed
    QString sifra;   // service code
    Decimal sati;    // standard hours
    QString jm;
};

// A worker's time and pay (nalrad).
struct WorkerLine {
    QString sifrad;
    QDate datum1;    // entered
    QString vreme1;  // start "HH:mm:ss"
    QDate datum2;    // last corrected
    QString vreme2;  // end
    QString ime, prezime;
    Decimal ukuvreme;  // hours worked
    Decimal procenat;  // the worker's percentage at entry
    Decimal iznos;     // typed
};

// Body damage (1 damaged, 0 not) and tyres (nalost): at most one per order.
struct BodyDamage {
    int pbranik = 0, pvezlim = 0, phauba = 0, pvetrobran = 0, krov = 0, zvetrobran = 0, zhauba = 0, zvezlim = 0,
        zbranik = 0, plfar = 0, plvrata = 0, zlvrata = 0, zlstop = 0, plprozor = 0, zlprozor = 0, pdvrata = 0,
        pdfar = 0, zdvrata = 0, zdstop = 0, pdprozor = 0, zdprozor = 0;
    QString plguma, zlguma, pdguma, zdguma, audio;
};

// A complaint of the customer (nalprim).
struct Complaint {
    QString opis;
};

// A worker's points and pay (nalbod): no screen shows them; they travel
// with the order.
struct PayShare {
    QString sifrad, ime, prezime;
    Decimal ukuvreme, procvre, iznosod, procenat, plata;
};

struct WorkOrder {
    OrderHeader header;
    QList<MaterialLine> materijal;       // nalmat
    QList<ServiceLine> usluge;           // nalusl
    QList<WorkerLine> radnici;           // nalrad
    std::optional<BodyDamage> ostecenja; // nalost: none until the damage page was left once
    QList<Complaint> primedbe;           // nalprim
    QList<PayShare> bodovi;              // nalbod
};

// The members of each and the fields that store them (broj, the order's
// number, is the store's on every detail row).
const data::FieldMap<OrderHeader> &orderHeaderFields();
const data::FieldMap<MaterialLine> &materialLineFields();
const data::FieldMap<ServiceLine> &serviceLineFields();
const data::FieldMap<WorkerLine> &workerLineFields();
const data::FieldMap<BodyDamage> &bodyDamageFields();
const data::FieldMap<Complaint> &complaintFields();
const data::FieldMap<PayShare> &payShareFields();

// The 21 damage toggles of BodyDamage in the table's order, each with its
// field and caption ("Prednji branik", ...), for the damage page.
struct DamageToggle {
    int BodyDamage::*member;
    QString field, caption;
};
const QList<DamageToggle> &damageToggles();

}  // namespace zuzaro
