// A delivery of a DAV's goods to the customer: header `entrega`, items
// `entrega_i` and dated schedule lines `entrega_p`. The register holds one
// delivery as working data (DadosEntrega) from opening to saving; these
// routines load it, define it from a DAV and write it back whole.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct tProgramacao
{
    QDateTime dtProgramado;
    Currency qt;
    QString posicao;   // "A" open, "F" delivered, "C" cancelled, "I" included
    QDateTime dtEntrega;
    int codUser = 0;
    QString nomeUsuario;
    int romaneio = 0;
    Currency devoluc;
};

struct tItem
{
    int seq = 0;
    int codprod = 0;
    int grade = 0;
    int cor = 0;
    int lote = 0;
    int codEncomenda = 0;
    QString nome;
    QString un;
    Currency qtFonte;
    Currency qtEntregar;
    int codUser = 0;
    Currency qtDevolvida;
    bool flagEncomenda = false;
    QList<tProgramacao> programacoes;

    // what may still go to the customer
    Currency Disponivel() const { return qtFonte - qtDevolvida; }
    // sum of the lines not cancelled / in position `posicao`
    Currency SomaViva() const;
    Currency Soma(const QString &posicao) const;
};

struct tEntregaCab
{
    int codigo = 0;
    QDateTime data;
    int resp = 0;
    QString fone;
    QString endereco;
    int numero = 0;
    QString complem;
    QString bairro;
    QString nomeCidade;
    QString uf;
    QString cep;
    int cidade = 0;
    QString obs;
    QString posicao = QStringLiteral("A");
    QDateTime dtStatus;
    int codUser = 0;
    int codfil = 0;
    int davpre = 0;
};

struct DadosEntrega
{
    tEntregaCab cab;
    QList<tItem> Itens;
    // the stored items and lines as read, for the check at saving
    QStringList lidas;
};

// Display text of a delivery position ("B" "Aberto", ... other letters unchanged).
QString ent_TextoPosicao(const QString &posicao);
// Display text of a schedule line position.
QString ent_TextoPosicaoProgramacao(const QString &posicao);

// A fresh delivery: now, position "A", the session's user and branch.
DadosEntrega ent_Nova();
// The stored delivery `codigo` (usp_EntregaDoBanco); an unknown number gives
// a delivery whose header codigo is 0.
DadosEntrega ent_DoBanco(int codigo);
// A delivery of the DAV: its live one when there is one, else a new one
// from the DAV's closed lines (usp_EntregaDavPre).
DadosEntrega ent_DaPrevenda(int dav);
// The highest delivery number of a DAV (0 when none).
int ent_UltimaDoDav(int dav);
// Whether a DAV's delivery may be scheduled: the DAV became a sale that is
// not cancelled, and the delivery is not a special-order one ("E").
bool ent_ProgramacaoPermitida(int dav, const QString &posicao);

// The position the register shows before saving.
QString ent_PosicaoProvisoria(const QList<tItem> &itens, const QString &posicao);

// The address as one text: street, " Nº " number, " - " complement, cut to 100.
QString ent_EnderecoCompleto(const tEntregaCab &cab);

// Writes the whole delivery inside the caller's transaction (a new one takes
// its number, and the special-order items a second delivery "E"), then
// recomputes its position. Refuses, writing nothing, when the stored lines
// changed since the delivery was read. Returns the delivery number.
int ent_Grava(DadosEntrega &d);
