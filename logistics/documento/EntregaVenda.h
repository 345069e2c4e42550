// The delivery data a counter sale carries of its own (venda_ent): where the
// goods go, who takes them, phones and loading notes.
#pragma once

#include <QDateTime>
#include <QString>

struct DadosEntregaVenda
{
    int venda = 0;
    QString numero;          // the coupon number, or the sale's visible number
    QDateTime data;
    QString posicao;         // "A", "F", "C" or blank
    int resp = 0;            // the recipient
    QString destinatario;    // code + "." + name
    QString entregador;      // the deliverer's code as typed; blank none
    QString nomeEntregador;
    QString endereco, bairro, referencia, complemento, tel1, tel2, refcia, obs;
    bool semRegistro = false;   // the sale was marked as having no delivery data
};

// The sale's delivery data; a sale marked "N" comes prefilled from its customer.
DadosEntregaVenda ent_DadosEntregaVenda(int venda);
// Display text of the position ("Fechado", "Cancelado", else "Aberto").
QString ent_TextoPosicaoVenda(const QString &posicao);
// The deliverer's name: " Nenhum" for "0", empty for a blank code; an unknown
// code (or one not a carrier) is refused.
QString ent_NomeEntregador(const QString &codigo);
// Writes the sale's delivery data again, position "A", and marks the sale;
// inside the caller's transaction.
void ent_GravaEntregaVenda(const DadosEntregaVenda &d);
