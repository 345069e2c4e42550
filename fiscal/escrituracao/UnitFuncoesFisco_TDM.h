// Import of the ECF detail-memory file (records E12 to E15): each Z
// reduction becomes an exit-book record of the ECF (fc_regs, fc_regsecf,
// fc_regsi) and each fiscal coupon a sale (venda, fc_ecfops, vendai); a
// second routine posts the stock of the imported sales from the same file.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct tE15 {
    QString serial, modelo;
    int coo = 0;
    int item = 0;
    QString codProd, descricao;
    Currency quant, unitario, total;
    QString totalizador;
};

struct tE14 {
    QString serial, modelo;
    int ccf = 0, coo = 0;
    QDate dtInicio;
    Currency subtotal, total;
    bool cancelado = false;
    QList<tE15> itens;
};

struct tE13 {
    QString serial, modelo;
    int crz = 0;
    QString totalizador;   // the 7 characters as read
    Currency valor;
};

struct tE12 {
    QString serial, modelo;
    int crz = 0, coo = 0, cro = 0;
    QDate dtMovto;
    QDateTime dtEmissao;
    Currency vndBruta;
    QList<tE13> totais;
    QList<tE14> cupons;
};

// The reductions of the last file read.
QList<tE12> &tdm_Lista();

// Reads the whole file into tdm_Lista(); nothing is written. On a missing
// file, a record with no reduction to belong to or a field that is not a
// number, shows the message (naming the line) and returns false.
bool tdm_CarregaArquivo(const QString &arquivo);

// Reads the file, then books every reduction not booked yet and the sales of
// its coupons, all in one transaction: any failure (an unregistered ECF, a
// database error) undoes the whole file and says where it stopped. True when
// the import ran to its end.
bool tdm_ImportaArquivo(const QString &arquivo);

// The sales and items of the coupons in tdm_Lista(), inside the caller's
// transaction: a coupon already imported keeps its header and gets its
// items rewritten. Raises (a std::exception) on an unregistered ECF or a
// failed statement, naming the coupon.
void tdm_GravaVendas();

// One totalizer as a vendai.aliquota text ("01T1800" gives "T1800").
QString tdm_AliquotaItem(const QString &totalizador);

// Posts the stock of every E15 item of the file whose sale was imported and
// not posted yet (kind "VE", one posting per item). False when it stopped on
// a message.
bool tdm_AtualizaEstoque(const QString &arquivo);
