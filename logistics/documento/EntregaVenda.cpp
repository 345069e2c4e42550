/*
 * Reads and rewrites the delivery data of a counter sale, held in venda_ent. The flag
 * venda.entrega decides where loading takes its data: "N" prefills from the customer's own record,
 * any other value uses venda_ent. Saving replaces the venda_ent row and sets the flag to "S", so
 * the next load reads what was saved. Both steps share the convention for the deliverer's code,
 * where blank and "0" mean different things.
 */
#include "logistics/documento/EntregaVenda.h"

#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {
QString txt(TDataSet &q, const char *c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); }
// Keeps a null string apart from an empty one: the first is bound as a NULL of text type, the
// second as text.
QVariant textoOuNulo(const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
} // namespace

// venda_ent and cliente are left joined, so a sale without either still gives a row; an empty
// result means the sale itself does not exist. The name of the deliverer is looked up last, and a
// code that is not found stops the whole load.
DadosEntregaVenda ent_DadosEntregaVenda(int venda)
{
    DadosEntregaVenda d;
    d.venda = venda;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT v.codoff, v.data, v.entrega, v.resp AS respvenda, (SELECT MAX(f.coo) FROM fc_ecfops f "
                                "WHERE f.codvnd = v.codigo) AS coo, e.refcia, e.obs, e.endereco, e.bairro, e.referencia, "
                                "e.resp_ent, e.tel1, e.tel2, e.resp, e.posicao, e.complemento, c.nome, c.endereco AS endcli, "
                                "c.numero, c.bairro AS baicli, c.fone1, c.fone2, c.refcia AS refcli "
                                "FROM venda v LEFT JOIN venda_ent e ON e.nvenda = v.codigo "
                                "LEFT JOIN cliente c ON c.codigo = v.resp WHERE v.codigo = :v"),
                 {{QStringLiteral("v"), venda}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    const int coo = q.FieldByName(QStringLiteral("coo")).AsInteger();
    // A coupon number of 1234 shows as "1234"; when there is none, codoff takes its place.
    d.numero = coo > 0 ? QString::number(coo) : txt(q, "codoff");
    d.data = q.FieldByName(QStringLiteral("data")).AsDateTime();
    d.posicao = txt(q, "posicao");
    const int cliente = q.FieldByName(QStringLiteral("respvenda")).AsInteger();
    const QString destinatario = QStringLiteral("%1.%2").arg(cliente).arg(txt(q, "nome"));
    // The customer's record supplies address, district, reference and phones, and the deliverer is
    // set to "0". complemento, refcia and obs stay unset, and a null obs is saved as NULL. The
    // early return keeps the venda_ent values below from replacing these.
    if (txt(q, "entrega") == QLatin1String("N")) {
        d.semRegistro = true;
        d.resp = cliente;
        d.destinatario = QStringLiteral(" ") + destinatario;
        d.entregador = QStringLiteral("0");
        d.nomeEntregador = QStringLiteral(" Nenhum");
        d.endereco = txt(q, "endcli") + QStringLiteral(" Nº ") + txt(q, "numero");
        d.bairro = txt(q, "baicli");
        d.referencia = txt(q, "refcli");
        d.tel1 = txt(q, "fone1");
        d.tel2 = txt(q, "fone2");
        return d;
    }
    d.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    d.destinatario = destinatario;
    d.entregador = txt(q, "resp_ent");
    d.endereco = txt(q, "endereco");
    d.bairro = txt(q, "bairro");
    d.referencia = txt(q, "referencia");
    d.complemento = txt(q, "complemento");
    d.tel1 = txt(q, "tel1");
    d.tel2 = txt(q, "tel2");
    d.refcia = txt(q, "refcia");
    // Read without the trim used for the other texts, so leading spaces and line breaks in the
    // notes survive a load and save.
    d.obs = q.FieldByName(QStringLiteral("obs")).AsString();
    d.nomeEntregador = ent_NomeEntregador(d.entregador);
    return d;
}

// Anything other than "F" or "C" reads as open, including the blank position of a sale without a
// venda_ent row.
QString ent_TextoPosicaoVenda(const QString &posicao)
{
    return posicao == QLatin1String("F")   ? QStringLiteral("Fechado")
           : posicao == QLatin1String("C") ? QStringLiteral("Cancelado")
                                           : QStringLiteral("Aberto");
}

QString ent_NomeEntregador(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return QString();
    // toInt gives 0 for "0" and "00", and also for text that is not a number, so all of these read
    // as no deliverer and skip the query.
    if (c.toInt() == 0) return QStringLiteral(" Nenhum");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c AND tpcad = 'T'"), {{QStringLiteral("c"), c.toInt()}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    return txt(q, "nome");
}

// The position is the literal 'A' in the insert and d.posicao is not used, so saving the data of a
// closed or cancelled delivery opens it again. The delete and insert belong together, hence the
// need for the caller's transaction.
void ent_GravaEntregaVenda(const DadosEntregaVenda &d)
{
    SQL_Executa(QStringLiteral("DELETE FROM venda_ent WHERE nvenda = :v"), {{QStringLiteral("v"), d.venda}}, true, 60);
    // A blank code is stored as NULL and "0" as 0. The difference lasts through the next load,
    // where ent_NomeEntregador gives an empty name for the first and " Nenhum" for the second.
    const QString ent = d.entregador.trimmed();
    SQL_Executa(QStringLiteral("INSERT INTO venda_ent (nvenda, dtstatus, resp, resp_ent, endereco, bairro, referencia, refcia, obs, "
                               "coduser, tel1, tel2, posicao, complemento) VALUES (:v, :t, :r, :e, :end, :b, :ref, :rc, :o, :u, "
                               ":t1, :t2, 'A', :cp)"),
                {{QStringLiteral("v"), d.venda}, {QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("r"), d.resp},
                 {QStringLiteral("e"), ent.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(ent.toInt())},
                 {QStringLiteral("end"), d.endereco.trimmed()}, {QStringLiteral("b"), d.bairro.trimmed()},
                 {QStringLiteral("ref"), d.referencia.trimmed()}, {QStringLiteral("rc"), d.refcia.trimmed()},
                 {QStringLiteral("o"), textoOuNulo(d.obs)}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("t1"), d.tel1}, {QStringLiteral("t2"), d.tel2}, {QStringLiteral("cp"), d.complemento}},
                true, 60);
    // Without this mark a sale flagged "N" would go on being prefilled from the customer, and the
    // row just written would not be shown.
    SQL_Executa(QStringLiteral("UPDATE venda SET entrega = 'S' WHERE codigo = :v"), {{QStringLiteral("v"), d.venda}}, true, 60);
}
