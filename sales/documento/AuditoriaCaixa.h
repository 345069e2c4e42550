// The cash-register audit: the point-of-sale movements of the current branch
// by register, operator, kind and date, control or process number; which
// document a movement opens; and the return view's header, items and agreed
// species.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

enum class MovimentoAuditoria { Geral, Sangria, Suprimento, Recebimento, Venda, Gaveta };
enum class OpcaoAuditoria { Nenhum, Data, Controle, Processo };

struct ParametrosAuditoriaCaixa
{
    MovimentoAuditoria movimento = MovimentoAuditoria::Geral;
    int caixa = 0;      // 0: every register
    int operador = 0;   // 0: every operator
    OpcaoAuditoria opcao = OpcaoAuditoria::Nenhum;
    QDate data;
    qint64 numero = 0;  // control or process number
    int codfil = 0;
};

// The audit's statement: process (the off-line number of a sale recorded
// off-line, else the movement's process), processo, controle, data, movto,
// ncaixa, especie, valor, motivo, coduser, Operador, Supervisor; every value
// bound. "Nº Processo" finds a sale by either number.
QString SqlAuditoriaCaixa(const ParametrosAuditoriaCaixa &p, QList<QPair<QString, QVariant>> &params);

// A sale's movement: a kind beginning "VE", or the reversed sale "V-" the
// program writes (the column holds two letters).
bool MovimentoDeVenda(const QString &movto);

// What "Visualizar" opens for a movement of that kind.
enum class DocumentoMovimento { Quitacao, Devolucao, Venda, Fechamento, Nenhum };
DocumentoMovimento DocumentoDoMovimento(const QString &movto);

// The return view: its header (codigo, dtStatus, valor, Cliente, USUARIO),
// the returned items with positive quantities and their subtotals, and the
// species agreed for it with positive amounts.
QString SqlCabecalhoDevolucaoPdv();
QString SqlItensDevolucaoPdv();
QString SqlAcordoDevolucaoPdv();
