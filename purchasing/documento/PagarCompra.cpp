/*
 * Builds the payable installments of one purchase and writes them to the pagar table. The
 * constructor loads the purchase, Incluir and Apagar change the list in memory, and Gravar stores
 * it once it is complete. Nothing reaches the database before Gravar.
 */
#include "purchasing/documento/PagarCompra.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

// A configured code above 0 wins. Otherwise MIN(codigo) is used only when the table has exactly
// one row; with none or several the result is 0.
int PortadorPropostoCompra()
{
    if (const int p = SessaoAtual().inicio.compraPort; p > 0) return p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo), COUNT(*) FROM portador"), {}, &q);
    return q.Fields(1).AsInteger() == 1 ? q.Fields(0).AsInteger() : 0;
}

tLancamentoPagarCompra::tLancamentoPagarCompra(int compra) : compra_(compra)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT refcia, emissao, dtentrada, fornec, valortot FROM compra WHERE codigo = :c"),
                 {{QStringLiteral("c"), compra}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    refcia_ = q.Fields(0).AsString().trimmed();
    emissao_ = q.Fields(1).AsDateTime().date();
    dtEntrada_ = q.Fields(2).AsDateTime().date();
    // Without an entry date the issue date stands in, and Gravar writes this value to the emissao
    // column of each installment.
    if (!dtEntrada_.isValid()) dtEntrada_ = emissao_;
    fornec_ = q.Fields(3).AsInteger();
    valorCompra_ = q.Fields(4).AsCurrency();
}

// Joins characters 1 to 3 and 7 to 12: "ABCDEFGHIJKLMN" gives "ABCGHIJKL". A reference of six
// characters or fewer yields just its first three.
QString tLancamentoPagarCompra::DocumentoProposto() const { return refcia_.left(3) + refcia_.mid(6, 6); }

void tLancamentoPagarCompra::SetVariacao(Currency v)
{
    if (VariacaoLivre()) variacao_ = v;
}

Currency tLancamentoPagarCompra::Lancado() const
{
    Currency s;
    for (const auto &p : parcelas_) s += p.total();
    return s;
}

void tLancamentoPagarCompra::Incluir(const tParcelaPagar &p)
{
    // Reaching the final value exactly is accepted: with 100.00 final and 60.00 entered, 40.00
    // fits and 40.01 does not.
    if (ValorFinal() < p.total() + Lancado()) Aviso(QStringLiteral("Lançamento ultrapassa o valor total da operação."));
    parcelas_ << p;
}

void tLancamentoPagarCompra::Apagar(int indice)
{
    if (indice >= 0 && indice < parcelas_.size()) parcelas_.removeAt(indice);
}

QString tLancamentoPagarCompra::ProximaParcela() const
{
    // Counts on from the last entry in the list, not the highest: "02" gives "3", and text that is
    // not a number gives "1".
    return parcelas_.isEmpty() ? QString() : QString::number(parcelas_.last().parcela.trimmed().toInt() + 1);
}

void tLancamentoPagarCompra::Gravar(int portador, int grconta, const QString &obs)
{
    if (!Completo()) Aviso(QStringLiteral("Valor dos registros lançados não conferem com o valor final da operação."));
    TransacaoSql t;
    // Each installment takes its own number from the PAGAR counter and carries the purchase code
    // in processo. The single confirmation after the loop commits all the rows together.
    for (const auto &p : parcelas_)
        SQL_Executa(QStringLiteral("INSERT INTO pagar (codigo, docto, refcia, resp, posicao, parcela, emissao, vencto, taxa, valor, "
                                   "descacres, valorab, dtstatus, portador, useratu, processo, codfil, grconta, obs) VALUES "
                                   "(:c, :d, :r, :f, 'AB', :p, :e, :v, 0, :vl, :da, :ab, %1, :port, :u, :proc, :fil, :g, :o)")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("c"), SQL_PegaNumero(QStringLiteral("PAGAR"))},
                     {QStringLiteral("d"), p.docto},
                     {QStringLiteral("r"), p.refcia.trimmed()},
                     {QStringLiteral("f"), p.fornec},
                     {QStringLiteral("p"), p.parcela.trimmed()},
                     {QStringLiteral("e"), QDateTime(dtEntrada_, QTime(0, 0))},
                     {QStringLiteral("v"), QDateTime(p.vencto, QTime(0, 0))},
                     {QStringLiteral("vl"), QVariant::fromValue(p.valor)},
                     {QStringLiteral("da"), QVariant::fromValue(p.descAcres)},
                     {QStringLiteral("ab"), QVariant::fromValue(p.total())},
                     {QStringLiteral("port"), portador},
                     {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("proc"), compra_},
                     {QStringLiteral("fil"), SessaoAtual().codFilial},
                     {QStringLiteral("g"), grconta},
                     {QStringLiteral("o"), obs.trimmed()}});
    t.Confirma();
}
