/*
 * Searches the receivables that are cheques by position, situation and one chosen filter, and
 * shows them sorted and grouped by one of three orders. cbxFiltroChange shows the inputs the
 * filter needs, and btnPesquisarClick checks them, extends the SQL and its parameters together,
 * sets title, groups and totals, and only then runs ConsultaSQL. tQryAfterOpen turns the stored
 * codes of the result into readable text. The methods share the list indexes as their common
 * language, so the entries of the lists, the Filtro values and the small lookup arrays must keep
 * the same order.
 */
#include "finance/UnitFinancChCon.h"

#include "finance/UnitFinancChReg.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc_Cheque.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Each value is the index of the matching entry in cbxFiltro, for example fNumero is 4 and "Número
// Cheque" is the fifth entry. The date filters from fEmissao to fDev2 must stay adjacent, because
// cbxFiltroChange tests them as a range.
enum Filtro { fNenhum, fCliente, fCpf, fValores, fNumero, fBordero, fEmissao, fVencto, fLancDev, fDev1, fDev2, fVendedor };

// Column names cannot be bound as parameters, so the date column is picked from these fixed texts.
// The default stands for fDev2; the search calls this only for date filters, the others having
// cases of their own.
QString campoData(int filtro)
{
    switch (filtro) {
    case fEmissao: return QStringLiteral("r.emissao");
    case fVencto: return QStringLiteral("r.vencto");
    case fLancDev: return QStringLiteral("c.devlancto");
    case fDev1: return QStringLiteral("c.devdt1");
    default: return QStringLiteral("c.devdt2");
    }
}

}  // namespace

TFormFinancChCon::TFormFinancChCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancChCon"));
    setWindowTitle(QStringLiteral("Cheques"));
    SetExibeF5(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    // The index selects the stored code in btnPesquisarClick, with 0 meaning no restriction.
    cbxPosicao = NovaLista(p, "cbxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Quitado"), QStringLiteral("Cancelado")});
    cbxSituacao = NovaLista(p, "cbxSituacao", {QStringLiteral("Geral"), QStringLiteral("Normal"), QStringLiteral("Devolvido")});
    // This index picks the sort clause, the group and the hidden column in btnPesquisarClick, so a
    // new order needs an entry in all three arrays there.
    cbxOrdem = NovaLista(p, "cbxOrdem", {QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Nome")});
    cbxFiltro = NovaLista(p, "cbxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Faixa de Valores"),
                       QStringLiteral("Número Cheque"), QStringLiteral("Borderô"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                       QStringLiteral("Lanç. Devolução"), QStringLiteral("1ª Devolução"), QStringLiteral("2ª Devolução"),
                       QStringLiteral("Vendedor")});
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Posição:"), {cbxPosicao}},
                           {QStringLiteral("Situação:"), {cbxSituacao}},
                           {QStringLiteral("Ordem:"), {cbxOrdem}},
                           {QStringLiteral("Filtro:"), {cbxFiltro}}});
    lblPesquisa = NovoRotulo(p, "lblPesquisa", QStringLiteral("Pesquisar por:"));
    g->addWidget(lblPesquisa, 1, 0);
    edtCodigo = NovoEdit(p, "edtCodigo");
    // At most six digits, which is also the width the cheque number is padded to when the document
    // key is built.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCodigo));
    lblNome = NovoRotulo(p, "lblNome");
    edtCpfCgc = NovoEdit(p, "edtCpfCgc");
    edtValor1 = NovoControle<TEditNum>(p, "edtValor1");
    edtValor2 = NovoControle<TEditNum>(p, "edtValor2");
    NovoPeriodo(p, edtData1, "edtData1", edtData2, "edtData2");
    // The inputs of all filters sit side by side in row 1 and cbxFiltroChange hides those not in
    // use. The seven widgets take columns 1 to 7, which leaves col at 8 for the button.
    int col = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, lblNome, edtCpfCgc, edtValor1, edtValor2, edtData1, edtData2})
        g->addWidget(w, 1, col++);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 1, col);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    if (auto *f5 = Controle<QPushButton>("btnF5"))
        connect(f5, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    // The list was filled before its signal was connected, so the first state of the inputs has to
    // be set by hand.
    cbxFiltroChange();
}

// Shows just the inputs the chosen filter reads. The code field serves four filters, but a name is
// looked up only for customer and seller.
void TFormFinancChCon::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    lblPesquisa->setText(f == fNenhum ? QStringLiteral("Pesquisar por:") : cbxFiltro->currentText() + QStringLiteral(":"));
    const bool codigo = f == fCliente || f == fNumero || f == fBordero || f == fVendedor;
    const bool datas = f >= fEmissao && f <= fDev2;
    edtCodigo->setVisible(codigo);
    lblNome->setVisible(f == fCliente || f == fVendedor);
    edtCpfCgc->setVisible(f == fCpf);
    edtValor1->setVisible(f == fValores);
    edtValor2->setVisible(f == fValores);
    edtData1->setVisible(datas);
    edtData2->setVisible(datas);
    // The code typed earlier is kept, so its name must be looked up again in the other table: 12
    // as a customer becomes seller 12 after the switch.
    edtCodigoExit();
}

// the customer's or the seller's name beside the code
void TFormFinancChCon::edtCodigoExit()
{
    const int f = cbxFiltro->currentIndex();
    const int c = StrToInt2(edtCodigo->text());
    if (f == fCliente) lblNome->setText(NomeCadastroFinanc(QStringLiteral("cliente"), c));
    else if (f == fVendedor) lblNome->setText(NomeCadastroFinanc(QStringLiteral("vendedor"), c));
    else lblNome->clear();
}

void TFormFinancChCon::btnF5Click()
{
    UnitFuncoesFinanc_Cheque::LimparCheques();
    AbrirForm<TFormFinancChReg>(1);
}

// Inputs are checked while the SQL is being built, so a missing or reversed value is reported
// before the query runs. Every value typed by the user goes in as a parameter; only fixed texts
// are joined to the SQL.
void TFormFinancChCon::btnPesquisarClick()
{
    const int f = cbxFiltro->currentIndex();
    // The customer join is an inner one, so a receivable without a customer row is left out, while
    // a missing chrec, bordereau, bank, holder or seller row still lets the cheque appear.
    // COALESCE keeps a missing name from turning the whole "code.name" text into NULL: code 7
    // without a name reads "7.".
    QString sql = QStringLiteral(
        "SELECT r.docto, c.banco, c.agencia, c.conta, r.emissao, r.vencto, r.posicao, r.valor, r.valorab, TRIM(c.cpfcgc) AS cpfcgc, "
        "CAST(r.resp AS VARCHAR(6)) || '.' || COALESCE(p.nome, '') AS Cliente, "
        "CAST(r.portador AS VARCHAR(6)) || '.' || COALESCE(t.nome, '') AS PORT, c.devoluc AS Devoluc, c.devlancto, "
        "c.devdt1, c.devdt2, c.bordero, b.nome AS NomeBanco, "
        "CAST(COALESCE(r.vendor, 0) AS VARCHAR(6)) || '.' || COALESCE(v.nome, '') AS Vendedor, p.nome AS nomecliente "
        "FROM receber r JOIN cliente p ON p.codigo = r.resp LEFT JOIN chrec c ON c.codreceber = r.codigo "
        "LEFT JOIN bordch d ON d.codigo = c.bordero LEFT JOIN chpagb b ON b.codigo = d.banco LEFT JOIN portador t ON t.codigo = r.portador "
        "LEFT JOIN at_funario v ON v.codigo = r.vendor "
        "WHERE r.docto LIKE 'CH-%' AND r.codfil = :f");
    // The branch is always bound. The filters below can share the parameter name "c" because the
    // switch adds only one of them.
    ParametrosSql p{{QStringLiteral("f"), SessaoAtual().codFilial}};
    static const char *posicoes[] = {"", "AB", "PG", "CA"};
    if (const int i = cbxPosicao->currentIndex(); i > 0)
        CondicaoIgual(sql, p, u"r.posicao", u"pos", QString::fromLatin1(posicoes[i]));
    // A receivable without a chrec row must be excluded explicitly: its devoluc is NULL, COALESCE
    // would read it as 'N', and it would be listed as normal. For "Devolvido" the equality already
    // drops NULL.
    if (cbxSituacao->currentIndex() == 1) sql += QStringLiteral(" AND c.codreceber IS NOT NULL AND COALESCE(c.devoluc, 'N') <> 'S'");
    if (cbxSituacao->currentIndex() == 2) sql += QStringLiteral(" AND c.devoluc = 'S'");
    switch (f) {
    case fCliente:
    case fNumero:
    case fBordero:
    case fVendedor: {
        VerificaEdits({edtCodigo}, {cbxFiltro->currentText()});
        // Brings the name up to date with the code now in the field, since TituloRelatorio takes
        // it from lblNome.
        edtCodigoExit();
        const int cod = StrToInt2(edtCodigo->text());
        if (f == fCliente) CondicaoIgual(sql, p, u"r.resp", u"c", cod);
        if (f == fNumero)
            CondicaoIgual(sql, p, u"r.docto", u"c", QStringLiteral("CH-") + QStringLiteral("%1").arg(cod, 6, 10, QLatin1Char('0')));
        if (f == fBordero) CondicaoIgual(sql, p, u"c.bordero", u"c", cod);
        if (f == fVendedor) CondicaoIgual(sql, p, u"r.vendor", u"c", cod);
        break;
    }
    case fCpf:
        VerificaEdits({edtCpfCgc}, {QStringLiteral("CPF/CNPJ")});
        CondicaoIgual(sql, p, u"c.cpfcgc", u"c", edtCpfCgc->text().trimmed());
        break;
    case fValores:
        VerificaEdits({edtValor1, edtValor2}, {QStringLiteral("Valor inicial"), QStringLiteral("Valor final")});
        // BETWEEN with reversed limits would simply find nothing, so the user is told instead.
        // Equal limits are accepted and search for one exact value.
        if (edtValor1->Valor() > edtValor2->Valor()) Aviso(QStringLiteral("Valor inicial não pode ser maior que valor final."));
        sql += QStringLiteral(" AND r.valor BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), QVariant::fromValue(edtValor1->Valor())});
        p.append({QStringLiteral("v2"), QVariant::fromValue(edtValor2->Valor())});
        break;
    case fNenhum: break;
    // Takes in the five date filters, which differ only in the column campoData returns.
    default: {
        VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data inicial"), QStringLiteral("Data final")});
        if (edtData1->Data() > edtData2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
        sql += QStringLiteral(" AND ") + campoData(f) + QStringLiteral(" BETWEEN :d1 AND :d2");
        p.append({QStringLiteral("d1"), QDateTime(edtData1->Data(), QTime(0, 0))});
        // The end reaches the last second of the day, so a record with a time of day on the final
        // date is included; the same date in both fields covers that whole day.
        p.append({QStringLiteral("d2"), QDateTime(edtData2->Data(), QTime(23, 59, 59))});
    }
    }
    // The position matches cbxOrdem: "Emissão", "Vencimento", "Nome". A second key gives rows with
    // the same first key a steady sequence.
    static const char *ordens[] = {" ORDER BY r.emissao, r.docto", " ORDER BY r.vencto, r.docto", " ORDER BY p.nome, r.vencto"};
    sql += QString::fromLatin1(ordens[cbxOrdem->currentIndex()]);
    MsgStatus(QStringLiteral("Aguarde, efetuando pesquisa..."));
    SetTituloRelatorio(TituloRelatorio());
    // the customer's group shows the cheque's CPF/CNPJ beside the name
    const char *grupos[] = {"emissao", "vencto", "Cliente|Cliente + '  ::  ' + cpfcgc"};
    SetCamposGrupos(QString::fromLatin1(grupos[cbxOrdem->currentIndex()]));
    const char *campos[] = {"emissao", "vencto", "Cliente"};
    // The field used for the group is hidden as a column. When grouping by customer, cpfcgc is
    // hidden as well, because the group text already carries it.
    SetCamposOcultos(QString::fromLatin1(campos[cbxOrdem->currentIndex()]) +
                     (cbxOrdem->currentIndex() == 2 ? QStringLiteral(";cpfcgc;nomecliente") : QStringLiteral(";nomecliente")));
    SetCamposTotais(QStringLiteral("valor;valorab"));
    ConsultaSQL(sql, true, p);
    MsgStatus();
}

// Describes the search in two lines, the second with the filter and its value, such as "Filtro:
// Número Cheque - 1234". It reads the controls as they are now, so it belongs to a search only if
// called while that search is being made.
QString TFormFinancChCon::TituloRelatorio() const
{
    const QString aspas = QStringLiteral("\"");
    QString t = QStringLiteral("Relação de Cheques em posição ") + aspas + cbxPosicao->currentText() + aspas +
                QStringLiteral(" na situação ") + aspas + cbxSituacao->currentText() + aspas + QStringLiteral(" por Ordem de ") +
                aspas + cbxOrdem->currentText() + aspas + QStringLiteral("\n") + QStringLiteral("Filtro: ") + cbxFiltro->currentText();
    const int f = cbxFiltro->currentIndex();
    if (f == fCliente || f == fVendedor) t += QStringLiteral(" - ") + edtCodigo->text().trimmed() + QStringLiteral(".") + lblNome->text();
    else if (f == fNumero || f == fBordero) t += QStringLiteral(" - ") + edtCodigo->text().trimmed();
    else if (f == fCpf) t += QStringLiteral(" - ") + edtCpfCgc->text().trimmed();
    else if (f == fValores) t += QStringLiteral(" - ") + CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
    else if (f != fNenhum)
        t += QStringLiteral(" - ") + edtData1->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             edtData2->Data().toString(QStringLiteral("dd/MM/yyyy"));
    return t;
}

// The names used here must match the columns and aliases of the SELECT in btnPesquisarClick. The
// position and situation texts affect display only, and each is set only if its field is in the
// result.
void TFormFinancChCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"docto", "Documento"}, {"banco", "Banco"}, {"agencia", "Agência"}, {"conta", "Conta"},
                        {"emissao", "Emissão"}, {"vencto", "Vencimento"}, {"posicao", "Posição"}, {"valor", "Valor"},
                        {"valorab", "Aberto"}, {"cpfcgc", "CPF/CNPJ"}, {"PORT", "Portador"}, {"Devoluc", "Situação"},
                        {"devlancto", "Lanç. Devolução"}, {"devdt1", "1ª Devolução"}, {"devdt2", "2ª Devolução"},
                        {"bordero", "Borderô"}, {"NomeBanco", "Banco Borderô"}});
    OcultaCampos(tQry, {"nomecliente"});
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText([](const TField &c) { return TextoPosicaoFinanc(c.AsString()); });
    if (TField *f = tQry.FindField(QStringLiteral("Devoluc")))
        f->SetOnGetText([](const TField &c) {
            // NULL comes, for instance, from a cheque without a chrec row; it is left blank rather
            // than being called normal.
            if (c.IsNull()) return QString();
            return c.AsString().trimmed() == QLatin1String("S") ? QStringLiteral("Devolvido") : QStringLiteral("Normal");
        });
    FormataCampos(tQry, {"valor", "valorab"}, QStringLiteral("#,##0.00"));
}
