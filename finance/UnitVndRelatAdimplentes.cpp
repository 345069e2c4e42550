/*
 * Lists the customers who settled on time every document that was due in a period and has been
 * settled, and shows those documents for a chosen customer. SqlAdimplentes builds both queries
 * from the same conditions, so the detail matches the count in the list. The search button checks
 * the dates and filter, runs the grouped query in the form's own tQry and then sets the report
 * title, which takes the seller or route name from the rows just read. The detail button takes the
 * customer from the current row and opens a separate window.
 */
#include "finance/UnitVndRelatAdimplentes.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Util.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

int CarenciaAdimplentes()
{
    // Keeps only the digits of the setting, so "5 dias" gives 5; a setting with no digits gives 0,
    // meaning no days of grace.
    return tUtil::SoNumeros(LeConfig(QStringLiteral("RECCARENCIA"))).toInt();
}

// Returns the grouped customer list when cliente is 0, or that customer's documents when it is
// positive. The parameters go back through params, whose earlier content is replaced, and must be
// passed along with the text.
QString SqlAdimplentes(const QDate &inicio, const QDate &fim, int filtro, int codigo, int carencia, int cliente,
                       QList<QPair<QString, QVariant>> &params)
{
    const Dialeto &d = Dados().dialeto();
    const QString g = QString::number(carencia);
    // The last day of grace counts as on time. With 5 days, a document due on 10 March and settled
    // on the 15th passes, and on the 16th it is late. The time of the settlement is dropped, so
    // the hour makes no difference.
    const QString noPrazo = d.soData(QStringLiteral("l.dtquitado")) + QStringLiteral(" <= ") + d.somaDias(QStringLiteral("r.vencto"), g);
    const QString atrasado = d.soData(QStringLiteral("l2.dtquitado")) + QStringLiteral(" > ") + d.somaDias(QStringLiteral("r2.vencto"), g);
    // The period runs to the last second of the final day, so due dates with a time on that day
    // are included.
    params = {{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}};
    // One late settlement in the period removes the customer altogether, not just that document.
    // Documents with no settlement date count neither for nor against. The subquery has its own
    // aliases l2 and r2 and is tied to the outer query only by the customer's code.
    QString where = QStringLiteral(
                        " WHERE r.vencto BETWEEN :d1 AND :d2 AND l.dtquitado IS NOT NULL AND ") + noPrazo +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM recebido l2 JOIN receber r2 ON r2.codigo = l2.codigo "
                                   "WHERE r2.resp = c.codigo AND r2.vencto BETWEEN :d1 AND :d2 AND l2.dtquitado IS NOT NULL AND ") +
                    atrasado + QStringLiteral(")");
    // Filter 0 adds no condition, and codigo is then ignored.
    if (filtro == 1) CondicaoIgual(where, params, u"c.at_funario", u"f", codigo);
    if (filtro == 2) CondicaoIgual(where, params, u"c.at_rota", u"f", codigo);
    // The left joins keep customers who have no seller or route; those names then come back null.
    const QString de = QStringLiteral(" FROM recebido l JOIN receber r ON r.codigo = l.codigo JOIN cliente c ON c.codigo = r.resp "
                                      "LEFT JOIN at_funario v ON v.codigo = c.at_funario LEFT JOIN at_rota t ON t.codigo = c.at_rota");
    if (cliente > 0) {
        params.append({QStringLiteral("k"), cliente});
        // A null amount counts as 0 in the sum: a value of 100 with a null descacres gives 100,
        // and with -5 gives 95.
        return QStringLiteral("SELECT r.codigo AS Codigo, r.docto AS Documento, r.parcela AS Parcela, "
                              "COALESCE(l.valor, 0) + COALESCE(l.descacres, 0) AS Valor, r.vencto AS Vencimento, "
                              "l.dtquitado AS DtQuitacao, c.nome") + de + where +
               QStringLiteral(" AND c.codigo = :k ORDER BY r.vencto, r.codigo");
    }
    // QtDocumentos counts the documents settled on time. MAX lets the seller and route names be
    // selected although they are not in the GROUP BY.
    return QStringLiteral("SELECT c.codigo AS Codigo, c.nome AS Nome, COUNT(*) AS QtDocumentos, MAX(v.nome) AS vendedor, "
                          "MAX(t.nome) AS rota") + de + where + QStringLiteral(" GROUP BY c.codigo, c.nome ORDER BY c.codigo");
}

TFormVndRelatAdimplentes::TFormVndRelatAdimplentes(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndRelatAdimplentes"));
    setWindowTitle(QStringLiteral("Clientes Adimplentes"));
    QFrame *p = pnlTop();
    auto *lay = new QHBoxLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    cbxFiltro = NovaLista(p, "cbxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Vendedor"), QStringLiteral("Rota")});
    auto *rotuloCodigo = new QLabel(QStringLiteral("Código:"), p);
    edtCodigo = NovoEdit(p, "edtCodigo");
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtCodigo));
    lblNome = NovoRotulo(p, "lblNome");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    CelulasEmLinha(lay, p, {{QStringLiteral("Data de Referência:"), {edtDt1, edtDt2}},
                            {QStringLiteral("Filtro:"), {cbxFiltro, rotuloCodigo, edtCodigo, lblNome}},
                            {{}, {btnPesquisar}}});
    lay->addStretch();
    btnQuitados = new QPushButton(QStringLiteral("Consulta Quitação de Documentos do Cliente"), this);
    btnQuitados->setObjectName(QStringLiteral("btnQuitados"));
    if (auto *l = qobject_cast<QBoxLayout *>(layout())) l->addWidget(btnQuitados);
    if (QWidget *f11 = Controle(QStringLiteral("btnF11"))) f11->setVisible(false);
    // Captures the label by value because that pointer is a local variable of the constructor,
    // while the handler runs long after it ends.
    const auto mostra = [this, rotuloCodigo] {
        const bool f = cbxFiltro->currentIndex() > 0;
        rotuloCodigo->setVisible(f);
        edtCodigo->setVisible(f);
        lblNome->setVisible(f);
    };
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, mostra);
    // Called once by hand, since the signal comes only when the index changes and the form opens
    // with no filter.
    mostra();
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(btnQuitados, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnQuitadosClick(); }); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodigoExit(); }); });
}

void TFormVndRelatAdimplentes::edtCodigoExit()
{
    lblNome->clear();
    const int cod = StrToInt2(edtCodigo->text());
    // With no filter chosen there is no table to look the code up in, so the name stays empty.
    if (cod <= 0 || cbxFiltro->currentIndex() == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM ") +
                     (cbxFiltro->currentIndex() == 1 ? QStringLiteral("at_funario") : QStringLiteral("at_rota")) +
                     QStringLiteral(" WHERE codigo = :c"),
                 {{QStringLiteral("c"), cod}}, &q);
    if (!q.IsEmpty()) lblNome->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormVndRelatAdimplentes::btnPesquisarClick()
{
    // The code is required only when a filter is chosen; otherwise an empty code would block a
    // search that does not use it.
    QList<QWidget *> exigidos{edtDt1, edtDt2};
    QStringList rotulos{QStringLiteral("Data de Referência"), QStringLiteral("Data de Referência")};
    if (cbxFiltro->currentIndex() > 0) { exigidos << edtCodigo; rotulos << QStringLiteral("Código"); }
    VerificaEdits(exigidos, rotulos);
    // Equal dates pass and search a single day.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Created before the message is shown, so its destructor runs on leaving the method, even if
    // the search raises an exception.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, efetuando pesquisa..."));
    QList<QPair<QString, QVariant>> p;
    const QString sql = SqlAdimplentes(edtDt1->Data(), edtDt2->Data(), cbxFiltro->currentIndex(), StrToInt2(edtCodigo->text()),
                                       CarenciaAdimplentes(), 0, p);
    ConsultaSQL(sql, true, p);
    // Has to come after the query, because the title reads the filter's name from its rows.
    SetTituloRelatorio(TituloRelatorio());
}

QString TFormVndRelatAdimplentes::TituloRelatorio() const
{
    QString filtro = QStringLiteral("Nenhum.");
    // The name comes from the query and not from lblNome, so with no rows the text stays
    // "Nenhum.".
    if (cbxFiltro->currentIndex() > 0 && tQry.Active() && !tQry.IsEmpty()) {
        const TField *f = tQry.FindField(cbxFiltro->currentIndex() == 1 ? QStringLiteral("vendedor") : QStringLiteral("rota"));
        const QString nome = f ? f->AsString().trimmed() : QString();
        filtro = (cbxFiltro->currentIndex() == 1 ? QStringLiteral("Vendedor: ") : QStringLiteral("Rota: ")) + nome;
    }
    return QStringLiteral("Relação de Clientes Adimplentes entre as datas ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n") +
           QStringLiteral("Filtro: ") + filtro;
}

void TFormVndRelatAdimplentes::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TField *f = tQry.FindField(QStringLiteral("QtDocumentos"))) f->SetDisplayLabel(QStringLiteral("Qt. Documentos"));
    if (TField *f = tQry.FindField(QStringLiteral("Codigo"))) f->SetDisplayLabel(QStringLiteral("Código"));
    // These two columns are there for the report title and are kept out of the grid.
    for (const char *n : {"vendedor", "rota"})
        if (TField *f = tQry.FindField(QString::fromLatin1(n))) f->SetVisible(false);
}

void TFormVndRelatAdimplentes::btnQuitadosClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const int cliente = tQry.FieldByName(QStringLiteral("Codigo")).AsInteger();
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // A positive customer code makes SqlAdimplentes return one row per document instead of the
    // grouped list.
    SQL_Consulta(SqlAdimplentes(edtDt1->Data(), edtDt2->Data(), cbxFiltro->currentIndex(), StrToInt2(edtCodigo->text()),
                                CarenciaAdimplentes(), cliente, p),
                 p, &q);
    // The customer's name is the same on each row and already appears in the window's heading.
    q.FieldByName(QStringLiteral("nome")).SetVisible(false);
    q.FieldByName(QStringLiteral("Codigo")).SetDisplayLabel(QStringLiteral("Código"));
    q.FieldByName(QStringLiteral("DtQuitacao")).SetDisplayLabel(QStringLiteral("Dt.Quitação"));
    const std::pair<const char *, int> larguras[] = {{"Codigo", 7},     {"Documento", 10}, {"Parcela", 8},
                                                     {"Valor", 8},      {"Vencimento", 12}, {"DtQuitacao", 12}};
    for (const auto &[campo, largura] : larguras) q.FieldByName(QString::fromLatin1(campo)).SetDisplayWidth(largura);
    TFormConsultaPequeno f(q, QStringLiteral("Cliente: ") + QString::number(cliente) + QStringLiteral(".") +
                                  tQry.FieldByName(QStringLiteral("Nome")).AsString().trimmed(),
                           this);
    f.setWindowTitle(QStringLiteral("Documentos Quitados"));
    Dialogos::Executa(f);
}
