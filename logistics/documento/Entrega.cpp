/*
 * Loads, builds and saves a delivery as one DadosEntrega held in memory. ent_DoBanco fills it from
 * the stored rows and ent_DaPrevenda from a DAV, and both start from ent_Nova, so a header codigo
 * of 0 marks a delivery not stored yet. ent_Grava deletes the stored rows and inserts the whole
 * delivery again, which needs the caller's transaction around it. The field lidas links loading
 * and saving: linhasGravadas fills it at load, and the save runs the same function again and stops
 * when the two lists differ. The small readers at the top turn result columns into typed values
 * for the rest.
 */
#include "logistics/documento/Entrega.h"

#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/RotinasVendas.h"

#include <QHash>

#include <algorithm>

namespace {

// The trim matters because position and flag columns are compared with single letters such as "S";
// padding around the letter would make the comparison fail.
QString txt(TDataSet &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
int num(TDataSet &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); }
Currency moeda(TDataSet &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsCurrency(); }
QDateTime dt(TDataSet &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsDateTime(); }

// Drops seconds and milliseconds, so 10:15:42 becomes 10:15:00. Used for the header date only;
// schedule dates keep their seconds through aoSegundo.
QDateTime aoMinuto(const QDateTime &d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); }
// Drops the milliseconds. The save writes schedule dates through this and linhasGravadas prints
// them through it, so both work at the same precision. A date that is not set stays invalid and
// prints as empty text.
QDateTime aoSegundo(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

// The stored items and schedule lines of a delivery, one text per row, in a
// fixed order: what the save compares with what it read.
QStringList linhasGravadas(int codigo)
{
    // Items come first, tagged "I", then schedule lines, tagged "P". Of an item only seq and
    // qtdevolvida take part, of a line every column selected below. A column added to one of these
    // texts becomes part of the check at saving.
    QStringList r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT seq, qtdevolvida FROM entrega_i WHERE codigo = :c ORDER BY seq"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    for (q.First(); !q.Eof(); q.Next())
        r << QStringLiteral("I|%1|%2").arg(num(q, "seq")).arg(moeda(q, "qtdevolvida").toDecimalText());
    SQL_Consulta(QStringLiteral("SELECT seq, dtprogramado, qt, posicao, dtentrega, coduser, devoluc, romaneio "
                                "FROM entrega_p WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    QStringList p;
    for (q.First(); !q.Eof(); q.Next())
        p << QStringLiteral("P|%1|%2|%3|%4|%5|%6|%7|%8")
                 .arg(num(q, "seq"))
                 .arg(aoSegundo(dt(q, "dtprogramado")).toString(Qt::ISODate), moeda(q, "qt").toDecimalText(),
                      txt(q, "posicao"), aoSegundo(dt(q, "dtentrega")).toString(Qt::ISODate))
                 .arg(num(q, "coduser"))
                 .arg(moeda(q, "devoluc").toDecimalText())
                 .arg(num(q, "romaneio"));
    // Several lines can share one seq and the query gives them no order, so the finished texts are
    // sorted here. The order is that of text, with "P|10|" before "P|2|", which does no harm
    // because both lists being compared are sorted the same way.
    std::sort(p.begin(), p.end());
    return r + p;
}

// The first row of the sales routine `rotina` run for `codigo`; false when
// it gives none.
bool abreRotina(tStoredProc &sp, const char *rotina, int codigo)
{
    RegistraRotinasVendas();
    sp.SetProcedureName(QString::fromLatin1(rotina));
    sp.SetParam(0, codigo);
    sp.Open();
    sp.DataSet().First();
    return !sp.DataSet().Eof();
}

// The label is written only together with a valid expiry date: batch L1 without one gives " [Lote:
// L1]", with one the label and the date follow the name inside the brackets.
QString textoLote(const QString &nome, const QDateTime &validade, const QString &rotulo)
{
    QString s = QStringLiteral(" [Lote: ") + nome;
    if (validade.isValid()) s += rotulo + validade.date().toString(QStringLiteral("dd/MM/yyyy"));
    return s + QStringLiteral("]");
}

} // namespace

// Lines of 3 in "A", 2 in "F" and 4 in "C" give 5; an item without lines gives zero.
Currency tItem::SomaViva() const
{
    Currency s;
    for (const tProgramacao &p : programacoes)
        if (p.posicao != QLatin1String("C")) s += p.qt;
    return s;
}

// Compares the letter exactly. With lines of 3 in "A" and 2 in "F", asking for "F" gives 2; a
// letter that no line has gives zero.
Currency tItem::Soma(const QString &posicao) const
{
    Currency s;
    for (const tProgramacao &p : programacoes)
        if (p.posicao == posicao) s += p.qt;
    return s;
}

// The same letter reads differently here and in ent_TextoPosicaoProgramacao: "A" is "A Entregar"
// for a delivery but "Aberto" for a schedule line, and "F" is "Entregue" against "Fechado".
// Calling the wrong one gives a plausible but different text.
QString ent_TextoPosicao(const QString &posicao)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("B"), QStringLiteral("Aberto")},      {QStringLiteral("A"), QStringLiteral("A Entregar")},
        {QStringLiteral("F"), QStringLiteral("Entregue")},    {QStringLiteral("N"), QStringLiteral("Não Entregar")},
        {QStringLiteral("C"), QStringLiteral("Cancelado")},   {QStringLiteral("E"), QStringLiteral("Encomenda")},
        {QStringLiteral("T"), QStringLiteral("Em Trânsito")}};
    return textos.value(posicao, posicao);
}

QString ent_TextoPosicaoProgramacao(const QString &posicao)
{
    static const QHash<QString, QString> textos{{QStringLiteral("A"), QStringLiteral("Aberto")},
                                                {QStringLiteral("F"), QStringLiteral("Fechado")},
                                                {QStringLiteral("C"), QStringLiteral("Cancelado")},
                                                {QStringLiteral("I"), QStringLiteral("Incluso")}};
    return textos.value(posicao, posicao);
}

// Leaves codigo at 0, which ent_Grava reads as "take a new number", and lidas empty, which is
// never compared for a new delivery. Position "A" comes from the default in tEntregaCab.
DadosEntrega ent_Nova()
{
    DadosEntrega d;
    d.cab.data = d.cab.dtStatus = QDateTime::currentDateTime();
    d.cab.codUser = SessaoAtual().codUsuario;
    d.cab.codfil = SessaoAtual().codFilial;
    return d;
}

// The routine returns joined rows: the header repeated on each, with one item and one of its
// schedule lines. The header is taken from the first row, and the loop folds the rest back into
// items holding their lines. Without a row the fresh delivery from ent_Nova is returned, its
// codigo still 0.
DadosEntrega ent_DoBanco(int codigo)
{
    DadosEntrega d = ent_Nova();
    tStoredProc sp;
    if (!abreRotina(sp, "usp_EntregaDoBanco", codigo)) return d;
    TDataSet &q = sp.DataSet();
    tEntregaCab &c = d.cab;
    c.codigo = codigo;
    c.data = dt(q, "data");
    c.resp = num(q, "resp");
    c.fone = txt(q, "fone");
    c.endereco = txt(q, "endereco");
    c.bairro = txt(q, "bairro");
    c.cidade = num(q, "cidade");
    c.nomeCidade = txt(q, "nomecidade");
    c.uf = txt(q, "uf");
    c.cep = txt(q, "cep");
    c.obs = txt(q, "obs");
    c.posicao = txt(q, "posicao");
    c.dtStatus = dt(q, "dtstatus");
    c.codUser = num(q, "coduser");
    c.codfil = num(q, "codfil");
    c.davpre = num(q, "davpre");
    for (; !q.Eof(); q.Next()) {
        // A row without seq carries header data only, as for a delivery that has no items.
        if (q.FieldByName(QStringLiteral("seq")).IsNull()) continue;
        const int seq = num(q, "seq");
        // An item starts when seq differs from the last one appended, so the rows of one item must
        // arrive together. Rows with seq 1, 1, 2 give two items; in the order 1, 2, 1 item 1 would
        // appear twice.
        if (d.Itens.isEmpty() || d.Itens.last().seq != seq) {
            tItem i;
            i.seq = seq;
            i.codprod = num(q, "codprod");
            i.un = txt(q, "unitem");
            i.grade = num(q, "grade");
            i.cor = num(q, "cor");
            i.lote = num(q, "lote");
            i.qtFonte = moeda(q, "qtfonte");
            i.qtEntregar = moeda(q, "qtentregar");
            i.qtDevolvida = moeda(q, "qtdevolvida");
            i.codUser = num(q, "useritem");
            i.flagEncomenda = txt(q, "flagencomenda") == QLatin1String("S");
            i.codEncomenda = num(q, "codencomenda");
            i.nome = txt(q, "nomeitem");
            if (i.grade > 0) i.nome += QStringLiteral(" [") + txt(q, "nomegrade") + u'/' + txt(q, "nomecor") + QStringLiteral("] ");
            if (i.lote > 0) i.nome += textoLote(txt(q, "nomelote"), dt(q, "venctolote"), QStringLiteral(" - Vencimento: "));
            d.Itens.append(i);
        }
        // The row adds a schedule line only when the line's own seq matches the item. The test for
        // a positive seq keeps a 0 in both columns from counting as a match.
        if (num(q, "seq_p") == seq && seq > 0) {
            tProgramacao p;
            p.dtProgramado = dt(q, "dtprogramado");
            p.qt = moeda(q, "qtprog");
            p.posicao = txt(q, "posicaoprog");
            p.dtEntrega = dt(q, "dtentrega");
            p.codUser = num(q, "userprog");
            p.nomeUsuario = txt(q, "nomeuserprog");
            p.romaneio = num(q, "romaneio");
            p.devoluc = moeda(q, "devoluc");
            d.Itens.last().programacoes.append(p);
        }
    }
    sp.Close();
    // Taken with the same function the save uses, so that the later comparison sets like against
    // like.
    d.lidas = linhasGravadas(codigo);
    return d;
}

DadosEntrega ent_DaPrevenda(int dav)
{
    TQuery q;
    // MAX gives one row even when nothing matches, hence the test for a number above 0 instead of
    // for an empty result. Cancelled deliveries are left out, so a DAV whose deliveries are all
    // cancelled gets a new one.
    SQL_Consulta(QStringLiteral("SELECT MAX(codigo) AS c FROM entrega WHERE davpre = :d AND posicao <> 'C'"),
                 {{QStringLiteral("d"), dav}}, &q, 60);
    if (num(q, "c") > 0) return ent_DoBanco(num(q, "c"));

    DadosEntrega d = ent_Nova();
    tStoredProc sp;
    if (!abreRotina(sp, "usp_EntregaDavPre", dav)) return d;
    TDataSet &r = sp.DataSet();
    tEntregaCab &c = d.cab;
    c.data = dt(r, "emissao");
    c.resp = num(r, "resp");
    c.endereco = txt(r, "endereco");
    c.numero = num(r, "numero");
    c.complem = txt(r, "complem");
    c.bairro = txt(r, "bairro");
    c.nomeCidade = txt(r, "cidade");
    c.uf = txt(r, "uf");
    c.cep = txt(r, "cep");
    c.cidade = num(r, "municipio");
    const QString ref = txt(r, "refcia");
    c.obs = ref.isEmpty() ? QString() : QStringLiteral("Referência: ") + ref;
    c.davpre = dav;
    int seq = 0;
    for (; !r.Eof(); r.Next()) {
        if (r.FieldByName(QStringLiteral("codprod")).IsNull()) continue;
        tItem i;
        // Items are numbered here from 1 in row order, skipping rows without a product. This seq
        // later ties the schedule lines to their item in entrega_p. The quantity to deliver is not
        // filled in, and no schedule lines are made.
        i.seq = ++seq;
        i.codprod = num(r, "codprod");
        i.grade = num(r, "grade");
        i.cor = num(r, "cor");
        i.lote = num(r, "lote");
        i.un = txt(r, "unprod");
        i.qtFonte = moeda(r, "quant");
        i.flagEncomenda = txt(r, "encomenda") == QLatin1String("S");
        i.nome = txt(r, "nomeprod");
        // Size and colour appear as numbers in this text, while ent_DoBanco shows their names, so
        // the same item can read differently after it is saved and opened again.
        if (i.grade > 0) i.nome += QStringLiteral(" [%1/%2]").arg(i.grade).arg(i.cor);
        if (i.lote != 0) i.nome += textoLote(txt(r, "nomelote"), dt(r, "venctolote"), QStringLiteral(" a vencer em "));
        d.Itens.append(i);
    }
    sp.Close();
    return d;
}

// Counts cancelled deliveries too, unlike the lookup at the start of ent_DaPrevenda; the two can
// give different numbers for one DAV.
int ent_UltimaDoDav(int dav)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MAX(codigo) AS c FROM entrega WHERE davpre = :d"), {{QStringLiteral("d"), dav}}, &q, 60);
    return num(q, "c");
}

// The first test settles the cases that need no query. After that a missing row means the DAV has
// no sale, and any text in cancelado means the sale is cancelled; both give false.
bool ent_ProgramacaoPermitida(int dav, const QString &posicao)
{
    if (dav <= 0 || posicao == QLatin1String("E")) return false;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT v.cancelado FROM venda v JOIN davpre d ON d.nvenda = v.codigo WHERE d.codigo = :d"),
                 {{QStringLiteral("d"), dav}}, &q, 60);
    return !q.IsEmpty() && txt(q, "cancelado").isEmpty();
}

// With something to deliver, the result is "F" when each item's quantity equals its "F" lines,
// else "A". Items of 5 and 3 with 5 and 2 delivered give "A"; once the second reaches 3, "F". An
// item with 0 to deliver and no "F" lines counts as complete. With a total of zero, "E" stays "E"
// and any other position becomes "N".
QString ent_PosicaoProvisoria(const QList<tItem> &itens, const QString &posicao)
{
    Currency total;
    bool todosEntregues = true;
    for (const tItem &i : itens) {
        total += i.qtEntregar;
        todosEntregues = todosEntregues && i.qtEntregar == i.Soma(QStringLiteral("F"));
    }
    if (!total.isZero()) return todosEntregues ? QStringLiteral("F") : QStringLiteral("A");
    return posicao == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("N");
}

// Street "Rua X", number 12 and complement "Ap 3" give "Rua X Nº 12 - Ap 3"; a number of 0 or a
// blank complement is left out with its separator. The insert in ent_Grava applies the same limit
// of 100 to endereco, and it has no columns for numero and complem.
QString ent_EnderecoCompleto(const tEntregaCab &cab)
{
    QString s = cab.endereco;
    if (cab.numero > 0) s += QStringLiteral(" Nº %1").arg(cab.numero);
    if (!cab.complem.trimmed().isEmpty()) s += QStringLiteral(" - ") + cab.complem.trimmed();
    return s.trimmed().left(100);
}

int ent_Grava(DadosEntrega &d)
{
    tEntregaCab &c = d.cab;
    const bool nova = c.codigo == 0;
    // Must come before the number is taken and the rows are deleted, since a refusal has to leave
    // the tables untouched. If another process changed a line's position from "A" to "F", that
    // line's text no longer equals the one in lidas and the save stops.
    if (!nova && linhasGravadas(c.codigo) != d.lidas)
        MsgAlertaAborta(QStringLiteral("A entrega nº %1 foi alterada por outro processo (romaneio, fechamento ou "
                                       "devolução) depois de aberta nesta tela.\nNada foi gravado: feche a entrega e "
                                       "abra-a novamente.")
                            .arg(c.codigo));
    if (nova) c.codigo = SQL_PegaNumero(QStringLiteral("ENTREGA"));
    const ParametrosSql chave{{QStringLiteral("c"), c.codigo}};
    // Everything is deleted and inserted again, lines and items before their header. For a new
    // number these statements find nothing.
    SQL_Executa(QStringLiteral("DELETE FROM entrega_p WHERE codigo = :c"), chave, true, 60);
    SQL_Executa(QStringLiteral("DELETE FROM entrega_i WHERE codigo = :c"), chave, true, 60);
    SQL_Executa(QStringLiteral("DELETE FROM entrega WHERE codigo = :c"), chave, true, 60);

    c.posicao = ent_PosicaoProvisoria(d.Itens, c.posicao);
    // The branch becomes that of the session saving the delivery, also when an existing one is
    // saved again; codUser keeps the value it was loaded with.
    c.codfil = SessaoAtual().codFilial;
    c.dtStatus = SQL_AcertaRelogio();
    const QString cabecalho = QStringLiteral(
        "INSERT INTO entrega (codigo, data, resp, fone, endereco, bairro, cidade, cep, obs, dtstatus, posicao, coduser, "
        "codfil, davpre) VALUES (:c, :d, :r, :f, :e, :b, :m, :cep, :o, :t, :p, :u, :fil, :dav)");
    // Shared by the main delivery and the split-off one, which differ only in number and position.
    // A davpre of 0 is stored as NULL.
    auto insereCab = [&](int codigo, const QString &posicao) {
        SQL_Executa(cabecalho,
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), aoMinuto(c.data)}, {QStringLiteral("r"), c.resp},
                     {QStringLiteral("f"), c.fone.left(20)}, {QStringLiteral("e"), c.endereco.left(100)},
                     {QStringLiteral("b"), c.bairro}, {QStringLiteral("m"), c.cidade}, {QStringLiteral("cep"), c.cep},
                     {QStringLiteral("o"), c.obs}, {QStringLiteral("t"), c.dtStatus}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("u"), c.codUser}, {QStringLiteral("fil"), c.codfil},
                     {QStringLiteral("dav"), c.davpre > 0 ? QVariant(c.davpre) : QVariant()}},
                    true, 60);
    };
    insereCab(c.codigo, c.posicao);

    const bool temEncomenda = std::any_of(d.Itens.begin(), d.Itens.end(), [](const tItem &i) { return i.flagEncomenda; });
    int separada = 0;
    // The split happens only at the first save. A delivery that already has a number keeps its
    // special-order items under that number.
    if (nova && temEncomenda) {
        separada = SQL_PegaNumero(QStringLiteral("ENTREGA"));
        insereCab(separada, QStringLiteral("E"));
    }
    // Items keep their seq when they move: with items 1, 2, 3 and only 2 on special order, the
    // main delivery holds 1 and 3 and the other holds 2.
    for (const tItem &i : d.Itens) {
        // a special-order item and its lines go to the split-off delivery
        const int codigo = separada > 0 && i.flagEncomenda ? separada : c.codigo;
        SQL_Executa(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, "
                                   "coduser, qtdevolvida, flagencomenda, codencomenda) VALUES (:c, :s, :p, :g, :k, :l, "
                                   ":qf, :qe, :u, :qd, :fe, :ce)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("s"), i.seq}, {QStringLiteral("p"), i.codprod},
                     {QStringLiteral("g"), i.grade}, {QStringLiteral("k"), i.cor}, {QStringLiteral("l"), i.lote},
                     {QStringLiteral("qf"), QVariant::fromValue(i.qtFonte)},
                     {QStringLiteral("qe"), QVariant::fromValue(i.qtEntregar)}, {QStringLiteral("u"), i.codUser},
                     {QStringLiteral("qd"), QVariant::fromValue(i.qtDevolvida)},
                     {QStringLiteral("fe"), i.flagEncomenda ? QStringLiteral("S") : QStringLiteral("N")},
                     {QStringLiteral("ce"), i.codEncomenda}},
                    true, 60);
        for (const tProgramacao &p : i.programacoes)
            SQL_Executa(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser, "
                                       "devoluc, romaneio) VALUES (:c, :s, :dp, :q, :p, :de, :u, :dv, :r)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("s"), i.seq},
                         {QStringLiteral("dp"), aoSegundo(p.dtProgramado)}, {QStringLiteral("q"), QVariant::fromValue(p.qt)},
                         {QStringLiteral("p"), p.posicao}, {QStringLiteral("de"), aoSegundo(p.dtEntrega)},
                         {QStringLiteral("u"), p.codUser}, {QStringLiteral("dv"), QVariant::fromValue(p.devoluc)},
                         {QStringLiteral("r"), p.romaneio}},
                        true, 60);
    }
    // When all items were special-order ones, the main header is left without items. It is
    // removed, and the split-off number becomes the delivery's number and the return value.
    if (separada > 0) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM entrega_i WHERE codigo = :c"), chave, &q, 60);
        if (num(q, "n") == 0) {
            SQL_Executa(QStringLiteral("DELETE FROM entrega WHERE codigo = :c"), chave, true, 60);
            c.codigo = separada;
        }
    }
    // Skipped when the split-off delivery took over, so its "E" stands. With no split separada is
    // 0, which no stored number equals, and the position is recomputed.
    if (c.codigo != separada) ve_AtualizaPosicaoEntrega(c.codigo);
    // Read again so that the next save compares with what this one stored and not with the older
    // rows.
    d.lidas = linhasGravadas(c.codigo);
    return c.codigo;
}
