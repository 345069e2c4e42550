// Card receivables: the consult of the administrators' receivables with
// their fees (the instalment plan's rate for conditions "2" and "P", the
// single payment's otherwise), the transactions behind a receivable, the
// instalments of one transaction, the synthetic and analytic listings; and
// the card administrator register's rules.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct tFiltroCartao
{
    QDate dt1, dt2;
    bool porVencto = false;      // "Referência:" Vencimento, else Emissão
    int posicao = 0;             // 0 Geral, 1 Aberto, 2 Quitado, 3 Cancelado
    int filtro = 0;              // 0 Nenhum, 1 Administradora, 2 Modalidade, 3 Banco, 4 Operador, 5 Autorização
    QString codigo;              // the chosen filter's code
    bool filtraFilial = false;
    int filial = 0;
};

// The rate of an instalment row `i` of modality `a`, as SQL.
QString TaxaCartaoSql();
// Checks the filter (dates, the filter's code); refuses as the consult does.
void ConfereFiltroCartao(const tFiltroCartao &f);
// One row per administrator receivable and modality: CODRECEBER,
// Administradora, Modalidade, EMISSAO, PARCELA, VENCTO, VALOR (the open
// value), TAXA, VALORTAXA and Liquido (the fee summed, then rounded), Transacoes.
QString SqlConsultaCartao(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p);
// The transactions of one receivable (the operator's only, with `operador`).
QString SqlLoteCartao(int codReceber, int operador, QList<QPair<QString, QVariant>> &p);
// The instalments of one transaction.
QString SqlParcelamentoCartao(const QString &lote, qint64 autorizacao, int admc, QList<QPair<QString, QVariant>> &p);
// One line per transaction, each instalment's fee rounded first.
QString SqlCartaoSintetico(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p);
// One line per instalment row.
QString SqlCartaoAnalitico(const tFiltroCartao &f, QList<QPair<QString, QVariant>> &p);
QString TextoPosicaoCartao(int posicao);

// ---- card administrator register --------------------------------------------------

// "Preencha o campo descrição" for an empty description when it must come
// from the list of the card terminal's administrators (EcfTefOperadora other
// than 1).
void ConfereDescricaoAdmc(const QString &descricao, int ecfTefOperadora);
