/*
 * Loads, completes, checks and stores one tax book record, with the same code for the entry and
 * the exit book because `modo` chooses the table names. A record, loaded or new, gets its lines
 * through IncluirLinhaRegistro and goes to SalvarRegistroFiscal, which checks it as a whole before
 * writing. In memory a line holds its taxed, exempt and other amounts together, while the tables
 * keep each kind in its own row, so saving splits a line and loading sums it back. Refusals go out
 * through Aviso and end the call.
 */
#include "purchasing/documento/RegistroEntrada.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

namespace {

struct Tabelas
{
    QString cabecalho, linhas, categoria, contador;
};

// The column of the tax category has another name in each book, so the SQL on the lines takes it
// from `categoria`.
Tabelas tabelas(const tRegistroFiscal &r)
{
    if (r.saida()) return {QStringLiteral("fc_regs"), QStringLiteral("fc_regsi"), QStringLiteral("tipoaliq"), QStringLiteral("FC_REGS")};
    return {QStringLiteral("fc_rege"), QStringLiteral("fc_regei"), QStringLiteral("tpimposto"), QStringLiteral("FC_REGE")};
}

// The key of a line. Two lines with equal keys would come back from CarregaRegistroFiscal as one,
// summed by its GROUP BY.
bool mesmaLinha(const tLinhaRegistroFiscal &a, const tLinhaRegistroFiscal &b)
{
    return a.cfop == b.cfop && a.categoria == b.categoria && a.aliq == b.aliq;
}

void exige(bool preenchido, const char *rotulo)
{
    if (!preenchido) Aviso(QStringLiteral("Favor informar o campo \"%1\".").arg(QString::fromUtf8(rotulo)));
}

}  // namespace

tRegistroFiscal CarregaRegistroFiscal(const QString &modo, int codigo)
{
    tRegistroFiscal r;
    // Must come before tabelas, which asks r.saida() and so reads `modo`.
    r.modo = modo;
    const Tabelas t = tabelas(r);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM %1 WHERE codigo = :c").arg(t.cabecalho), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return r;
    r.codigo = codigo;
    r.vinculado = q.FieldByName(QStringLiteral("codvinculado")).AsInteger();
    if (!r.saida()) r.dtEntrada = q.FieldByName(QStringLiteral("dtentrada")).AsDateTime().date();
    r.dtEmissao = q.FieldByName(QStringLiteral("dtemissao")).AsDateTime().date();
    r.especie = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
    r.serie = q.FieldByName(QStringLiteral("serie")).AsString().trimmed();
    r.numero = q.FieldByName(QStringLiteral("numero")).AsString().toLongLong();
    r.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    r.vContabil = q.FieldByName(QStringLiteral("vcontabil")).AsCurrency();
    r.obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
    // Rows told apart by tipoop are summed into one line: base 1000 in one row and exempt 200 in
    // another, under the same key, come back together. `q` is used again here, so the header
    // fields have to be read before.
    SQL_Consulta(QStringLiteral("SELECT codfisco, %1, aliq, SUM(basecalc), SUM(tributado), SUM(isento), SUM(outros), SUM(ipi) FROM %2 "
                                "WHERE codigo = :c GROUP BY codfisco, %1, aliq ORDER BY codfisco, %1, aliq")
                     .arg(t.categoria, t.linhas),
                 {{QStringLiteral("c"), codigo}}, &q);
    for (; !q.Eof(); q.Next()) {
        tLinhaRegistroFiscal l;
        l.cfop = q.Fields(0).AsInteger();
        // The reverse of the letters written by the save; anything but "P" is read as ICMS.
        l.categoria = q.Fields(1).AsString().trimmed() == QLatin1String("P") ? QStringLiteral("IPI") : QStringLiteral("ICMS");
        l.aliq = q.Fields(2).AsCurrency();
        l.base = q.Fields(3).AsCurrency();
        l.tributado = q.Fields(4).AsCurrency();
        l.isento = q.Fields(5).AsCurrency();
        l.outros = q.Fields(6).AsCurrency();
        l.ipi = q.Fields(7).AsCurrency();
        r.linhas << l;
    }
    return r;
}

void IncluirLinhaRegistro(tRegistroFiscal &r, const tLinhaRegistroFiscal &linha)
{
    exige(linha.cfop > 0, "CFOP");
    for (const auto &l : r.linhas)
        if (mesmaLinha(l, linha)) Aviso(QStringLiteral("Registro já declarado."));
    tLinhaRegistroFiscal nova = linha;
    // The caller's taxed amount is replaced by base x rate, 1000 at 18 giving 180, and its IPI by
    // zero. Exempt and other amounts stay as given.
    nova.tributado = (linha.base * linha.aliq / Currency(100)).rounded(4);
    nova.ipi = Currency();
    r.linhas << nova;
}

QString ChecaEspecieRegistro(const tRegistroFiscal &r)
{
    const QString especie = r.especie.trimmed();
    // Only a new record gets the hint, so correcting a stored one does not repeat it.
    if (r.codigo == 0 && !especie.isEmpty() && QStringLiteral("NF;01;1B;04;55;06;21;22").contains(especie))
        MsgInformacao(QStringLiteral("Para efetivação do lançamento deste documento fiscal, utilize o módulo de Entrada, no menu "
                                     "Compras."));
    const QString descricao = especie.isEmpty() ? QString() : fisco_TipoDocFiscal(especie);
    if (!especie.isEmpty() && descricao.trimmed().isEmpty())
        Aviso(QStringLiteral("Espécie para lançamento de documento fiscal é inválida."));
    return descricao;
}

int SalvarRegistroFiscal(tRegistroFiscal &r)
{
    if (r.linhas.isEmpty()) Aviso(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    if (!r.saida()) exige(r.dtEntrada.isValid(), "Dt.Entrada");
    exige(!r.especie.trimmed().isEmpty(), "Espécie");
    exige(r.numero > 0, "Número");
    exige(r.dtEmissao.isValid(), "Emissão");
    exige(!r.vContabil.isZero(), "Valor Contábil");
    exige(r.resp > 0, "Emitente");
    if (r.dtEmissao > QDate::currentDate()) Aviso(QStringLiteral("Emissão não pode ser maior que data atual."));
    ChecaEspecieRegistro(r);
    // The book value must equal the lines' base, exempt and other amounts exactly: 1000 + 200 + 50
    // asks for 1250. `tributado` and `ipi` do not enter.
    Currency soma;
    for (int i = 0; i < r.linhas.size(); ++i) {
        // Checked again because `linhas` is open to callers and can be filled without
        // IncluirLinhaRegistro.
        for (int j = 0; j < i; ++j)
            if (mesmaLinha(r.linhas[i], r.linhas[j])) Aviso(QStringLiteral("Registros dobrados lançados no livro."));
        soma += r.linhas[i].base + r.linhas[i].isento + r.linhas[i].outros;
    }
    if (soma != r.vContabil) Aviso(QStringLiteral("Valor Contábil não confere com os registros informados."));

    const Tabelas t = tabelas(r);
    MsgStatus(QStringLiteral("Aguarde, salvando..."));
    MsgStatusEscopo fecha;
    TQuery q;
    // `codigo <>` keeps a record under correction from finding itself; a new one has code 0.
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE posicao = 'F' AND numero = :n AND resp = :r AND codigo <> :c")
                     .arg(t.cabecalho),
                 {{QStringLiteral("n"), r.numero}, {QStringLiteral("r"), r.resp}, {QStringLiteral("c"), r.codigo}}, &q);
    if (q.Fields(0).AsInteger() > 0) Aviso(QStringLiteral("Registro já lançado."));
    if (!MsgPergunta(QStringLiteral("Confirma finalização?"))) Abort();
    // Has to precede the write: further down whatever is not "IPI" is stored as "I", so an unknown
    // category would pass for ICMS.
    for (const auto &l : r.linhas)
        if (l.categoria != QLatin1String("ICMS") && l.categoria != QLatin1String("IPI"))
            Aviso(QStringLiteral("Opção desconhecida em \"Cat.\": '%1'.\nNão é possível finalizar.").arg(l.categoria));

    // Deletion and insertion share one transaction, so a record being replaced is not lost when a
    // later insert fails.
    TransacaoSql tr;
    int codigo = r.codigo;
    if (codigo > 0) {
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(t.linhas), {{QStringLiteral("c"), codigo}});
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(t.cabecalho), {{QStringLiteral("c"), codigo}});
    } else {
        codigo = SQL_PegaNumero(t.contador);
    }
    ParametrosSql p{{QStringLiteral("c"), codigo},
                    {QStringLiteral("e"), r.especie.trimmed()},
                    {QStringLiteral("s"), r.serie.trimmed()},
                    {QStringLiteral("n"), r.numero},
                    {QStringLiteral("de"), QDateTime(r.dtEmissao, QTime(0, 0))},
                    {QStringLiteral("r"), r.resp},
                    {QStringLiteral("v"), QVariant::fromValue(r.vContabil)},
                    {QStringLiteral("o"), r.obs.trimmed().left(30)},
                    {QStringLiteral("u"), SessaoAtual().codUsuario},
                    {QStringLiteral("f"), SessaoAtual().codFilial}};
    // `colunas` and `valores` run in parallel: a column added to one needs its value at the same
    // place in the other.
    QString colunas = QStringLiteral("codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, codfil, posicao, dtstatus");
    QString valores = QStringLiteral(":c, :e, :s, :n, :de, :r, :v, :o, :u, :f, 'F', ") + Dados().dialeto().agora();
    if (!r.saida()) {
        colunas += QStringLiteral(", dtentrada");
        valores += QStringLiteral(", :dt");
        p.append({QStringLiteral("dt"), QDateTime(r.dtEntrada, QTime(0, 0))});
    }
    SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.cabecalho, colunas, valores), p);
    const QString linha = QStringLiteral("INSERT INTO %1 (codigo, codfisco, %2, tipoop, basecalc, aliq, tributado, isento, outros, ipi) "
                                         "VALUES (:c, :f, :cat, :op, :b, :a, :t, :i, :o, 0)")
                              .arg(t.linhas, t.categoria);
    for (const auto &l : r.linhas) {
        const QString cat = l.categoria == QLatin1String("IPI") ? QStringLiteral("P") : QStringLiteral("I");
        // One row per kind of amount: "1" taxed, "2" exempt, "3" others. A line with base 1000 at
        // 18 and exempt 200 becomes a "1" row with 1000 and 180 and a "2" row with 200; a kind at
        // zero gets no row. The rate goes into each row, since loading groups by it.
        auto grava = [&](const char *op, Currency base, Currency trib, Currency isento, Currency outros) {
            SQL_Executa(linha, {{QStringLiteral("c"), codigo},
                                {QStringLiteral("f"), l.cfop},
                                {QStringLiteral("cat"), cat},
                                {QStringLiteral("op"), QString::fromLatin1(op)},
                                {QStringLiteral("b"), QVariant::fromValue(base)},
                                {QStringLiteral("a"), QVariant::fromValue(l.aliq)},
                                {QStringLiteral("t"), QVariant::fromValue(trib)},
                                {QStringLiteral("i"), QVariant::fromValue(isento)},
                                {QStringLiteral("o"), QVariant::fromValue(outros)}});
        };
        if (l.base > Currency()) grava("1", l.base, l.tributado, Currency(), Currency());
        if (l.isento > Currency()) grava("2", Currency(), Currency(), l.isento, Currency());
        if (l.outros > Currency()) grava("3", Currency(), Currency(), Currency(), l.outros);
    }
    tr.Confirma();
    // Set only after the commit, so a new record whose save fails keeps code 0 and is still new.
    r.codigo = codigo;
    return codigo;
}
