// Small stock routines shared by the product register, the pricing screens
// and the internal movements: the request sheet (estarq), the product's
// extra fields (estout), the last count date, the packaging-ledger check,
// the default ICMS rate, the product row seal, the per-user restriction of
// movement types, the fashion groupings of report combo boxes and the list
// of products without barcodes.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>


// Files a pending change of one product column (`valorCampo` is an SQL
// literal made by the caller); one row per product and column.
void est_ArquivaCampo(int codigo, const QString &campo, const QString &valorCampo);
// Files a pending price ("V"), cost ("C") or promotion ("P", with its
// period) request; one row per product, user and kind. A value of 0 is
// refused.
void est_ArquivaSolicitacao(int codigo, const QString &flagOp, Currency valor, const QDateTime &dt1, const QDateTime &dt2);
// Writes extra columns of a product (`valores` are SQL literals made by the
// caller, in the order of `campos`), inserting its estout row when missing.
// Column names must be plain identifiers.
void est_GravaEstout(int codigo, const QStringList &campos, const QStringList &valores);
// The last stock-count date becomes today.
void est_AtuDataBalanco(int codigo);
// Whether the packaging ledger holds a line with this barcode.
bool est_EmbalagemMovimentada(const QString &ean);
// The default ICMS rate code (cached; the start-up resets the cache).
int est_AliquotaPadrao();
void est_LimpaAliquotaPadrao();
// The seal of a product row (estoque.assinatura).
QString est_AssinaturaItem(int codigo, const QString &nome, const QString &icmsSai, Currency venda, Currency valorAliq);
// Whether the user may insert ("INS") or cancel ("CAN") movements of an
// internal movement type.
bool est_MovintCheckUserRestrict(int tipo, int codUser, const QString &acao);
