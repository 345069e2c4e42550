/*
 * Builds the due dates and values of an instalment series, tests document numbers, and inserts
 * receivables or payables. The three functions don't call each other: the caller turns instalments
 * into documents and tests each number itself, since the save looks for duplicates but not for
 * reserved prefixes. All inserts of one save share a transaction that is confirmed after the last
 * one.
 */
#include "finance/rotinas/LancamentoAvulso.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Parcelas.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace avulso {

QList<Parcela> GeraParcelas(int n, const QDate &emissao, bool fixo, int param, Currency valor, bool dividir)
{
    if (n < 1) Aviso(QStringLiteral("Para lançamento sem parcelas, utilize a opção \"Avulso\"."));
    if (fixo && param > 28)
        Aviso(QStringLiteral("Parâmetro inválido na operação com vencimento.\nDia fixo não pode ser maior que dia 28."));
    QList<Parcela> r;
    const QList<Currency> partes = dividir ? DivideEmParcelas(valor, n) : QList<Currency>(n, valor);
    QDate d = emissao;
    for (int i = 1; i <= n; ++i) {
        // The last day of d's month plus param: 15 January with param 10 gives 31 January + 10 =
        // 10 February, and the next round gives 10 March whatever February's length. With param at
        // most 28 the sum can't run past the following month, so no month is skipped.
        if (fixo)
            d = QDate(d.year(), d.month(), d.daysInMonth()).addDays(param);
        else
            d = d.addDays(param);
        r.append({d, partes[i - 1]});
    }
    return r;
}

void ConfereDocumento(const QString &docto)
{
    const QString d = docto.trimmed();
    if (d.contains(QLatin1Char(' '))) Aviso(QStringLiteral("Documento inválido."));
    // Upper-casing makes "ch-12" fail like "CH-12". The digit rule needs two characters, so "7"
    // passes while "12" is refused.
    const QString prefixo = d.left(2).toUpper();
    const bool digitos = prefixo.size() == 2 && prefixo[0].isDigit() && prefixo[1].isDigit();
    if (digitos || prefixo == QLatin1String("BO") || prefixo == QLatin1String("CT") || prefixo == QLatin1String("CH"))
        Aviso(QStringLiteral("Documentos de prefixo '") + prefixo + QStringLiteral("' deve ser lançado em módulos específicos."));
}

void Grava(bool receber, const QList<Documento> &documentos)
{
    const QString tabela = receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    TransacaoSql t;
    for (const Documento &d : documentos) {
        // The lookup is limited to position AB, so a document that is no longer open doesn't block
        // its number. Leaving here skips Confirma, which also drops the inserts already made for
        // earlier documents.
        if (AchaDocto(d.docto, d.parcela, QString::number(d.resp), QStringLiteral("AB"),
                      receber ? QStringLiteral("R") : QStringLiteral("P")))
            Aviso(QStringLiteral("Documento já cadastrado."));
        QString colunas = QStringLiteral("codigo, docto, parcela, resp, posicao, emissao, vencto, taxa, valor, valorab, "
                                         "dtstatus, portador, useratu, refcia, processo, codfil, obs, grconta");
        QString valores = QStringLiteral(":c, :d, :p, :r, 'AB', :e, :v, :tx, :val, :ab, :s, :port, :u, :ref, 0, :f, :o, :g");
        // The open value starts as valor plus taxa: 100.00 with a taxa of 2.50 opens at 102.50
        // while valor stays 100.00.
        ParametrosSql p{{QStringLiteral("c"), SQL_PegaNumero(receber ? QStringLiteral("RECEBER") : QStringLiteral("PAGAR"))},
                        {QStringLiteral("d"), d.docto.trimmed()},
                        {QStringLiteral("p"), d.parcela.trimmed()},
                        {QStringLiteral("r"), d.resp},
                        {QStringLiteral("e"), QDateTime(d.emissao, QTime(0, 0))},
                        {QStringLiteral("v"), QDateTime(d.vencto, QTime(0, 0))},
                        {QStringLiteral("tx"), QVariant::fromValue(d.taxa)},
                        {QStringLiteral("val"), QVariant::fromValue(d.valor)},
                        {QStringLiteral("ab"), QVariant::fromValue(d.valor + d.taxa)},
                        {QStringLiteral("s"), AgoraServidor()},
                        {QStringLiteral("port"), d.portador},
                        {QStringLiteral("u"), SessaoAtual().codUsuario},
                        {QStringLiteral("ref"), d.refcia.trimmed()},
                        {QStringLiteral("f"), d.codfil},
                        {QStringLiteral("o"), d.obs.trimmed()},
                        {QStringLiteral("g"), d.grconta}};
        // A negative value leaves the column out of the INSERT, so the table's own default
        // applies; 0 is a real value and is written.
        if (d.protesto >= 0) {
            colunas += QStringLiteral(", protesto");
            valores += QStringLiteral(", :pr");
            p.append({QStringLiteral("pr"), d.protesto});
        }
        if (d.vendor >= 0) {
            colunas += QStringLiteral(", vendor");
            valores += QStringLiteral(", :vd");
            p.append({QStringLiteral("vd"), d.vendor});
        }
        SQL_Executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas + QStringLiteral(") VALUES (") +
                        valores + QStringLiteral(")"),
                    p);
    }
    t.Confirma();
}

}  // namespace avulso
