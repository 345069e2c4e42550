// The schema packages of the NF-e layout 4.00 a supplier's note is read by,
// kept inside the program (schemas/ of the source tree, as resources): each
// package is in force from an emission date on, and a note follows the one
// in force on the day it was issued. The nesting limit of the streaming check
// comes from the packages' own layouts: the depth of their deepest element.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct tPacoteNFe
{
    QString nome;    // "PL_009", "PL_010"
    QString pasta;   // its resource folder (":/esquemas/...")
    QDate desde;     // the first emission date it reads; invalid: every date before the next package
};

// The packages, oldest first: PL_009, and PL_010 (the 2026 tax-reform groups
// IBSCBS, IS, IBSCBSTot, ISTot) for notes issued from 2026-01-01 on.
const QList<tPacoteNFe> &PacotesNFe();

// The package in force on the emission date of `dhEmi` (the layout's
// "AAAA-MM-DDThh:mm:ssTZD": the date as the note writes it, in its own
// zone); a text without a readable date gets the newest package (whose
// schema then refuses the date).
const tPacoteNFe &PacoteDaEmissao(const QString &dhEmi);

// The package's procNFe schema, copied once out of the resources into a
// temporary folder with the files it includes; empty when it cannot be.
QString EsquemaProcNFe(const tPacoteNFe &pacote);

// How deep the package's procNFe layout goes: the element path from nfeProc
// (level 1) to the deepest element its types allow, counted once from the
// schema files; 0 when they cannot be read.
int ProfundidadeLeiauteNFe(const tPacoteNFe &pacote);

// The deepest of every package's layout: no note the program reads is
// nested beyond it; 0 when a layout cannot be read.
int ProfundidadeMaximaNFe();
