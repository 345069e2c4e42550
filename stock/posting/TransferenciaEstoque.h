// The stock transfers between the stock points of one branch (transest,
// made by the transfer entry): their consult, the observation note, the
// confirmation ("F", no stock moved) and the cancellation (every "TR" row
// reversed as "TR-"), and the report of the quantities moved.
#pragma once

#include "frame/db/Sql.h"

#include <QDate>
#include <QString>

// What the two transfer consults (between stock points and between
// branches, table alias t) filter and show alike: the position (:pos, none
// for "") and number (:n, none for 0) appended to the statement's
// conditions, and the user column "code.name" of the last change.
QString tr_FiltroPosicaoNumero(const QString &posicao, int numero, ParametrosSql &p);
QString tr_ColunaUsuario();

// The current branch's transfers whose last change falls in the period;
// position "" (all), "A", "F" or "C"; number 0 for any.
QString tre_SqlConsulta(const QDate &d1, const QDate &d2, const QString &posicao, int numero, ParametrosSql &p);

// The observation of an open transfer: trimmed, its first 60 characters; a
// blank one is refused. One transaction.
void tre_GravaObservacao(int numero, const QString &obs);
// Refusals of the confirmation (only "A") and of the cancellation ("A" or
// "F"), without changing anything.
void tre_ChecaConfirmacao(int numero);
void tre_ChecaCancelamento(int numero);
// Closes the transfer with the confirmation's memo as its observation (cut
// to 60 characters). One transaction.
void tre_Confirma(int numero, const QString &obs);
// Reverses each "TR" row (kind "TR-", its unit value, at the server's time)
// and marks the transfer cancelled. One transaction.
void tre_Cancela(int numero);

// The report's rows per group, subgroup and product (CODIGO, NOME, UN,
// CODGRUPO, GRUPO, CODSUB, SUBGRUPO, QUANT): opcao 0 "Loja/Depósito" sums
// the quantities taken from the store, 1 "Depósito/Loja" those taken from
// the deposit or a location, both as positive numbers. filtro: 0 none,
// 1 group, 2 subgroup, 3 product.
QString tre_SqlRelatorio(const QDate &d1, const QDate &d2, int opcao, int filtro, int codigo, ParametrosSql &p);
