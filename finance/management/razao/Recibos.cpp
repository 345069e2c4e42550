/*
 * Issues, prints, lists and cancels receipts kept in `recibos`. GravaRecibo writes a row already
 * in position "F", the one position CancelaRecibo accepts before turning it into "C".
 * TextosDoRecibo reads a row back with its person and city and swaps the roles of firm and person
 * by operation. SqlConsultaRecibos runs nothing: it returns the SQL and fills the parameters the
 * caller must bind with it.
 */
#include "finance/management/razao/Recibos.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Extenso.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace gerencial {

// A number already set in the receipt is used as it is; otherwise one is drawn from the counter
// inside the same transaction as the insert. The operation is cut to one character and the history
// to 80. The date is stored at midnight, which the period bounds of SqlConsultaRecibos depend on.
int GravaRecibo(const Recibo &r, int codUser, int codfil)
{
    TransacaoSql t;
    const int numero = r.codigo != 0 ? r.codigo : SQL_PegaNumero(QStringLiteral("RECIBOS"));
    SQL_Executa(QStringLiteral("INSERT INTO recibos (codigo, op, valor, resp, historico, data, coduser, codfil, dtstatus, posicao) "
                               "VALUES (:c, :op, :v, :r, :h, :d, :u, :f, :agora, 'F')"),
                {{QStringLiteral("c"), numero}, {QStringLiteral("op"), r.op.left(1)},
                 {QStringLiteral("v"), QVariant::fromValue(r.valor)}, {QStringLiteral("r"), r.resp},
                 {QStringLiteral("h"), r.historico.left(80)}, {QStringLiteral("d"), QDateTime(r.data, QTime(0, 0))},
                 {QStringLiteral("u"), codUser}, {QStringLiteral("f"), codfil}, {QStringLiteral("agora"), AgoraServidor()}});
    t.Confirma();
    return numero;
}

// For "R" the person pays and the firm issues the receipt; for "P" the firm pays and the person
// issues it. The stub shows the person and is signed by the firm in both cases.
TextosRecibo TextosDoRecibo(int numero)
{
    // Six is a minimum width: 42 gives "000042", while a seven-digit number is kept whole.
    const QString n6 = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
    TQuery q;
    // The left joins keep the receipt when its person or city has no row. The fields are read
    // below by position, so the column order here must not change alone.
    SQL_Consulta(QStringLiteral("SELECT r.op, r.data, r.resp, c.nome, r.valor, r.historico, c.cpfcgc, c.endereco, c.numero, "
                                "c.bairro, m.nome, m.uf, c.cep FROM recibos r LEFT JOIN cliente c ON c.codigo = r.resp "
                                "LEFT JOIN cidades m ON m.codigo = c.municipio WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), numero}}, &q);
    if (q.IsEmpty()) {
        Alo(QStringLiteral("Registro para emissão do recibo não encontrado."));
        Abort();
    }
    auto txt = [&](int i) { return q.Fields(i).AsString().trimmed(); };
    const QString op = txt(0).toUpper();
    if (op != QLatin1String("P") && op != QLatin1String("R"))
        MsgAlertaAborta(QStringLiteral("Operação desconhecida na emissão do Recibo nº ") + n6 + QStringLiteral("."));
    const bool recebe = op == QLatin1String("R");
    const QDate data = q.Fields(1).AsDateTime().date();
    const Currency valor = q.Fields(4).AsCurrency();
    const Sessao &s = SessaoAtual();
    const QString pessoa = txt(3), cpf = txt(6);

    TextosRecibo t;
    t.numero = n6;
    t.valor = CurrToStr2(valor);
    t.recebemosDe = recebe ? pessoa : s.nomeEmpresa;
    t.cpfRecebemosDe = recebe ? cpf : s.cnpjEmpresa;
    t.extenso = ValorPorExtenso(valor);
    t.referente = txt(5);
    // The upper case covers the whole line, month and "de" included, and the day has two digits: 5
    // March 2026 ends as "05 DE MARÇO DE 2026.".
    t.linhaData = (s.inicio.cidade + QStringLiteral(", ") + QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'))
                   + QStringLiteral(" de ") + RetornarMes(data.month()) + QStringLiteral(" de ") + QString::number(data.year())
                   + QStringLiteral("."))
                      .toUpper();
    t.dataCurta = data.toString(QStringLiteral("dd/MM/yyyy"));
    t.emitente = recebe ? s.nomeEmpresa : pessoa;
    t.cnpjEmitente = recebe ? s.cnpjEmpresa : cpf;
    t.cabecalhoCanhoto = recebe ? QStringLiteral("RECEBEMOS DE:") : QStringLiteral("PAGAMOS A:");
    t.pessoaCanhoto = pessoa;
    t.cpfCanhoto = QStringLiteral("CPF/CNPJ: ") + cpf;
    t.assinaturaCanhoto = s.nomeEmpresa;
    // The address printed is the issuer's: the firm's, from the configuration, on "R"; the
    // person's, from the row just read, on "P".
    if (recebe) {
        // An empty complement is left out together with its blank, so no double space stays before
        // the district.
        const QString complemento = LeConfig(QStringLiteral("COMPLEM")).trimmed();
        t.endereco1 = LeConfig(QStringLiteral("ENDERECO")).trimmed() + QStringLiteral(" Nº ") + LeConfig(QStringLiteral("NUMERO")).trimmed()
            + (complemento.isEmpty() ? QString() : QLatin1Char(' ') + complemento) + QLatin1Char(' ')
            + LeConfig(QStringLiteral("BAIRRO")).trimmed();
        t.endereco2 = LeConfig(QStringLiteral("CIDADE")).trimmed() + QLatin1Char('/') + LeConfig(QStringLiteral("ESTADO")).trimmed()
            + QStringLiteral(" - CEP: ") + LeConfig(QStringLiteral("CEP")).trimmed();
    } else {
        t.endereco1 = txt(7) + QStringLiteral(" Nº ") + txt(8) + QStringLiteral(" - ") + txt(9);
        t.endereco2 = txt(10) + QLatin1Char('/') + txt(11) + QStringLiteral(" - CEP: ") + txt(12);
    }
    return t;
}

QString SqlConsultaRecibos(const QDate &inicio, const QDate &fim, const QString &op, int pessoa, int codfil,
                           QList<QPair<QString, QVariant>> &params)
{
    // Replaces whatever the caller's list held. Both ends of the period are midnights and both are
    // included; receipts of the last day match because they are stored at midnight.
    params = {{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(fim, QTime(0, 0))},
              {QStringLiteral("op"), op.left(1)}, {QStringLiteral("f"), codfil}};
    // Person and user come as code, dot and name in one column, such as "12.Name".
    QString sql = QStringLiteral("SELECT r.codigo, r.data, r.posicao, ") +
                  Dialeto::concatena({QStringLiteral("r.resp"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) +
                  QStringLiteral(" AS Nome, r.valor, ") +
                  Dialeto::concatena({QStringLiteral("r.coduser"), QStringLiteral("'.'"), QStringLiteral("u.nome")}) +
                  QStringLiteral(" AS Usuario, r.dtstatus FROM recibos r LEFT JOIN cliente c ON c.codigo = r.resp "
                                 "LEFT JOIN usuario u ON u.codigo = r.coduser "
                                 "WHERE r.data >= :d1 AND r.data <= :d2 AND r.op = :op AND r.codfil = :f");
    // The person's condition has to go in before ORDER BY is added, as no condition can follow it.
    FiltroCodigo(sql, params, u"r.resp", u"r", pessoa);
    return sql + QStringLiteral(" ORDER BY r.codigo");
}

// Marks the row instead of deleting it, so the number stays taken. The user and time of the issue
// are overwritten by those of the cancelling.
void CancelaRecibo(int numero, int codUser)
{
    TransacaoSql t;
    TQuery q;
    // The row is locked as it is read, so of two workstations cancelling the same receipt the
    // second sees "C" and is refused.
    SQL_Consulta(QStringLiteral("SELECT posicao FROM recibos WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), numero}}, &q);
    // A number without row gets the same message. The update below does not test the position
    // itself and relies on this check.
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != u"F") Aviso(QStringLiteral("Disponível somente para recibos Fechados."));
    SQL_Executa(QStringLiteral("UPDATE recibos SET posicao = 'C', coduser = :u, dtstatus = :agora WHERE codigo = :c"),
                {{QStringLiteral("u"), codUser}, {QStringLiteral("agora"), AgoraServidor()}, {QStringLiteral("c"), numero}});
    t.Confirma();
}

}  // namespace gerencial
