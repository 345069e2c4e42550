/*
 * Enters a new production order, or shows a stored one when Tag() holds its number. In a new order
 * each product is in two places: a grid line for the user and an entry with its raw materials in
 * the shared itensAProduzir() list, so adding, removing and resetting must keep the two in step.
 * Saving writes the order first and then processes it by its number. Once stored, products and raw
 * materials are both rows of razaloja under the order's number, told apart by the sign of the
 * quantity.
 */
#include "stock/producao/UnitProducaoReg.h"

#include "stock/dialogos/RotulosAcima.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/Producao.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// a product name is read whole in its panel
constexpr int LarguraDescricao = 180;
} // namespace

namespace {

// Fixed at three decimals, unlike a line just entered, which keeps the text of edtQuant with the
// decimals of its unit.
QString quantidade(Currency q) { return fCurrStr(3, q); }

// Trimmed, so that the emptiness checks in junta and in the printed address also catch fields
// holding only blanks.
QString texto(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }

// "A", " - B" for each further part that is not empty.
QString junta(const QString &primeiro, const QStringList &resto, const QString &sep)
{
    // The first part goes in even when empty: "A" with {"", "B"} and " - " gives "A - B", while an
    // empty first part with {"B"} gives " - B".
    QString t = primeiro;
    for (const QString &r : resto)
        if (!r.isEmpty()) t += sep + r;
    return t;
}

// Positive quantities are the products made; the raw materials share movto and processo but are
// negative. The order number is compared as text here, so callers pass it through QString::number.
const char *const sqlProduzidos =
    "SELECT r.codigo, e.nome, e.un, r.quant FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
    "WHERE r.movto = 'PS' AND r.processo = :p AND r.quant > 0 ORDER BY e.nome";

} // namespace

TFormProducaoReg::TFormProducaoReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormProducaoReg"));
    setWindowTitle(QStringLiteral("Ordem de Produção"));
    SetModePrint();
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *cab = new QGridLayout;
    lblNumero = NovoPainel(p, "lblNumero");
    lblData = NovoPainel(p, "lblData");
    edtResp = NovoControle<QLineEdit>(p, "edtResp");
    edtResp->setMaxLength(6);
    lblNomeResp = NovoPainel(p, "lblNomeResp");
    lblPosicao = NovoPainel(p, "lblPosicao");
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(50);
    const QList<QPair<QString, QWidget *>> campos = {{QStringLiteral("Número:"), lblNumero}, {QStringLiteral("Data:"), lblData},
                                                     {QStringLiteral("Pessoa:"), edtResp}, {QString(), lblNomeResp},
                                                     {QStringLiteral("Posição:"), lblPosicao}};
    const int c = RotulosAcima(cab, p, 0, campos);
    cab->addWidget(new QLabel(QStringLiteral("Observação:"), p), 2, 0);
    // The returned column count serves as a width: the note spans all the columns taken by the
    // fields above it. The header uses grid rows 0 and 1, the note 2 and 3, the item entry 4 and
    // 5.
    cab->addWidget(edtObs, 3, 0, 1, c);
    edtCodprod = NovoControle<QLineEdit>(p, "edtCodprod");
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblUn = NovoPainel(p, "lblUn");
    edtQuant = NovoEditNum(p, "edtQuant", 3);
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), p);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnComposicao = new QPushButton(QStringLiteral("Composição"), p);
    btnComposicao->setObjectName(QStringLiteral("btnComposicao"));
    const QList<QPair<QString, QWidget *>> item = {{QStringLiteral("Código:"), edtCodprod}, {QStringLiteral("Descrição:"), lblDescricao},
                                                   {QStringLiteral("Un.:"), lblUn}, {QStringLiteral("Quantidade:"), edtQuant}};
    const int ci = RotulosAcima(cab, p, 4, item);
    cab->addWidget(btnIncluir, 5, ci);
    cab->addWidget(btnComposicao, 5, ci + 1);
    lay->addLayout(cab);

    // ColCodigo and ColDescricao index these columns, so a change of order here has to be made
    // there too.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade")});
    grid()->ExpandirColuna(ColDescricao);
    pnlComposicao = NovoControle<QFrame>(this, "pnlComposicao");
    auto *lc = new QVBoxLayout(pnlComposicao);
    auto *topo = new QHBoxLayout;
    lblTituloComp = NovoRotulo(pnlComposicao, "lblTituloComp");
    auto *fechar = new QPushButton(QStringLiteral("X"), pnlComposicao);
    fechar->setObjectName(QStringLiteral("imgFechaComposicao"));
    topo->addWidget(lblTituloComp, 1);
    topo->addWidget(fechar);
    lc->addLayout(topo);
    gridComposicao = new tGrade(pnlComposicao);
    gridComposicao->setObjectName(QStringLiteral("gridComposicao"));
    gridComposicao->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade")});
    gridComposicao->ExpandirColuna(ColDescricao);
    lc->addWidget(gridComposicao);
    // The panel is a child of the window and not of the field panel, so it joins the end of the
    // window's own layout. With a layout of another kind the cast gives null and nothing is added.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) l->addWidget(pnlComposicao);
    pnlComposicao->setVisible(false);

    SetModeDelete();
    AoSairProtegido(edtResp, [this] { SaiResp(); });
    AoSairProtegido(edtCodprod, [this] { SaiCodprod(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(btnComposicao, [this] { btnComposicaoClick(); });
    // Connected without the protected wrapper, as FechaComposicao only clears and hides and raises
    // no refusal.
    connect(fechar, &QPushButton::clicked, this, [this] { FechaComposicao(); });
}

void TFormProducaoReg::FormShow()
{
    TFormRegLancto::FormShow();
    // Runs last, so that the stored order is what stays on the screen, whatever the base FormShow
    // has filled in.
    if (Tag() > 0) carrega(Tag());
}

void TFormProducaoReg::novo()
{
    // The list outlives a single order; entries left in it would be produced together with the
    // next one.
    itensAProduzir().clear();
    for (QLabel *l : {lblNumero, lblNomeResp, lblDescricao, lblUn}) l->clear();
    edtResp->clear();
    edtObs->clear();
    edtCodprod->clear();
    edtQuant->SetValor(Currency(0));
    // For display only: processaF7 takes the time again at the moment of saving.
    lblData->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    lblPosicao->setText(QStringLiteral("Inclusão"));
    FechaComposicao();
    TFormRegLancto::novo();
    edtResp->setFocus();
}

void TFormProducaoReg::carrega(int numero)
{
    TQuery q;
    // The left join still finds an order whose person is not in cliente; the name then stays
    // blank.
    SQL_Consulta(QStringLiteral("SELECT p.*, c.nome AS nomeresp FROM producao p LEFT JOIN cliente c ON c.codigo = p.resp "
                                "WHERE p.codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    lblNumero->setText(texto(q, "CODIGO"));
    lblData->setText(q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtResp->setText(texto(q, "RESP"));
    lblNomeResp->setText(QStringLiteral(" ") + texto(q, "NOMERESP"));
    edtObs->setPlainText(texto(q, "OBS"));
    const QString pos = texto(q, "POSICAO");
    // Only "C" reads as cancelled; any other stored value is shown as closed.
    lblPosicao->setText(pos == QLatin1String("C") ? QStringLiteral("Cancelado") : QStringLiteral("Fechado"));
    // Reuses q, so every header value has to be copied out before this point.
    SQL_Consulta(QString::fromLatin1(sqlProduzidos), {{QStringLiteral("p"), QString::number(numero)}}, &q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next())
        grid()->Adicionar({texto(q, "CODIGO"), texto(q, "NOME"), texto(q, "UN"), quantidade(q.FieldByName(QStringLiteral("QUANT")).AsCurrency())});
    // The buttons belong to the base class and are looked up by object name; one that is not found
    // is skipped. With them hidden and the fields below locked, a stored order can be viewed but
    // not changed, while btnComposicao stays usable.
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setVisible(false);
    AcessarEnabled({edtResp, edtObs, edtCodprod, edtQuant, btnIncluir}, false);
}

void TFormProducaoReg::SaiResp()
{
    if (!edtResp->isEnabled() || edtResp->text().trimmed().isEmpty()) return;
    // The result columns CODIGO and NOME correspond in order to the two controls, code first and
    // name second.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPessoa")))
        SQL_Browser(*m, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, lblNomeResp});
}

void TFormProducaoReg::SaiCodprod()
{
    if (!edtCodprod->isEnabled() || edtCodprod->text().trimmed().isEmpty()) return;
    tFiltroAuxiliarPesquisa soComComposicao;
    soComComposicao.comComposicao = true;
    est_DefineFiltroAuxiliarPesquisa(soComComposicao);
    // The filter is shared by item searches, so it is reset on every way out, including a search
    // that finds nothing or throws. Left in place, it would limit later searches elsewhere to
    // products with a composition.
    struct Limpa { ~Limpa() { est_DefineFiltroAuxiliarPesquisa(tFiltroAuxiliarPesquisa{}); } } limpa;
    if (!est_PesquisaItem(edtCodprod->text())) return;
    const b_CheckCadEstoque &i = CheckCadEstoque();
    edtCodprod->setText(QString::number(i.codigo));
    lblDescricao->setText(QStringLiteral(" ") + i.nome);
    lblUn->setText(i.un);
    // The unit decides how many decimals can be entered, so this must come before the quantity is
    // typed.
    edtQuant->SetDecimais(est_CasasDecimaisQt(i.un));
}

void TFormProducaoReg::btnIncluirClick()
{
    VerificaEdits({edtCodprod, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    const int codigo = StrToInt2(edtCodprod->text());
    // One line per product: procDelete and btnComposicaoClick find an entry by its code alone. The
    // check comes before est_MateriaPrimaProducao, so a refused duplicate adds nothing to the
    // list.
    if (grid()->Locate(ColCodigo, QString::number(codigo))) Aviso(QStringLiteral("Item já informado."));
    // Called before the grid line is added, so a product whose raw materials cannot be entered
    // never shows up as part of the order.
    if (!est_MateriaPrimaProducao(codigo, 0, false, edtQuant->Valor()))
        Aviso(QStringLiteral("Não foi possível efetuar o lançamento para a Ordem de Produção."));
    grid()->Adicionar({QString::number(codigo), lblDescricao->text().trimmed(), lblUn->text().trimmed(), edtQuant->text().trimmed()});
    edtCodprod->clear();
    lblDescricao->clear();
    lblUn->clear();
    edtQuant->SetValor(Currency(0));
    edtCodprod->setFocus();
}

void TFormProducaoReg::btnComposicaoClick()
{
    const int linha = grid()->Row();
    if (grid()->Vazia() || linha < 1 || grid()->Cells(ColCodigo, linha).trimmed().isEmpty())
        Aviso(QStringLiteral("Selecione um item lançado e tente novamente."));
    const int item = StrToInt2(grid()->Cells(ColCodigo, linha));
    gridComposicao->Limpar();
    // An order not yet saved has its materials only in memory; a stored one has them only in
    // razaloja.
    if (Tag() <= 0) {
        for (const tEst_AProduzir &p : itensAProduzir()) {
            // A product removed and entered again has two entries with the same code, of which
            // only the one not excluded counts.
            if (p.codigo != item || p.excluido) continue;
            for (const tEst_MateriaPrima &m : p.materias)
                gridComposicao->Adicionar({QString::number(m.codigo), m.nome, m.un, quantidade(m.quantidade)});
        }
    } else {
        TQuery q;
        // Raw materials are stored as outgoing, so the sign is turned for display: -6 is shown as
        // 6. The column info ties each material to the product it was used for, which separates
        // products that share an order.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, r.quant * -1 AS quant FROM razaloja r "
                                    "LEFT JOIN estoque e ON e.codigo = r.codigo "
                                    "WHERE r.movto = 'PS' AND r.processo = :p AND r.quant < 0 AND r.info = :i ORDER BY e.nome"),
                     {{QStringLiteral("p"), QString::number(Tag())}, {QStringLiteral("i"), QString::number(item)}}, &q);
        if (q.IsEmpty()) Aviso(QStringLiteral("Registro de composição não encontrado."));
        for (q.First(); !q.Eof(); q.Next())
            gridComposicao->Adicionar(
                {texto(q, "CODIGO"), texto(q, "NOME"), texto(q, "UN"), quantidade(q.FieldByName(QStringLiteral("QUANT")).AsCurrency())});
    }
    // Code and description joined by a dot, as in "15.Mesa" for item 15.
    lblTituloComp->setText(QString::number(item) + QStringLiteral(".") + grid()->Cells(ColDescricao, linha));
    pnlComposicao->setVisible(true);
}

void TFormProducaoReg::FechaComposicao()
{
    gridComposicao->Limpar();
    pnlComposicao->setVisible(false);
}

void TFormProducaoReg::btnF7Click()
{
    // a missing field is a refusal, checked before the save's transaction opens
    if (!grid()->Vazia()) VerificaEdits({edtResp}, {QStringLiteral("Pessoa")});
    TFormRegLancto::btnF7Click();
}

void TFormProducaoReg::processaF7()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // The number is drawn only at the save, so an order abandoned before it takes none.
    const int numero = Tag() > 0 ? Tag() : est_PegaNumeroProducao();
    est_IncluiProducao(numero, StrToInt2(edtResp->text()), edtObs->toPlainText().trimmed(), agora);
    // Comes after est_IncluiProducao, as it refers to the order by its number alone. The products
    // and materials are not passed either: they come from the shared list.
    est_ProcessaProducao(numero, QStringLiteral("L"));
    // Set only once both calls have succeeded, so ImprimirRelatorio never receives the number of a
    // failed save.
    ultima_ = numero;
}

// A line taken off the order takes its item off the list to produce, so that the
// save neither produces it nor consumes its raw materials.
void TFormProducaoReg::procDelete()
{
    // The code is read from the current row, so this has to run while the line is still in the
    // grid.
    const int codigo = StrToInt2(grid()->Cells(ColCodigo, grid()->Row()));
    for (tEst_AProduzir &p : itensAProduzir())
        if (p.codigo == codigo && !p.excluido) {
            // Marked rather than erased, so the entry stays in the list and readers must test
            // excluido, as btnComposicaoClick does.
            p.excluido = true;
            // btnIncluirClick refuses duplicates, so at most one entry per code is not excluded
            // and the search can stop.
            break;
        }
    // The panel may be showing the materials of the line being removed.
    FechaComposicao();
}

void TFormProducaoReg::ImprimirRelatorio() { Relatorio(ultima_); }

namespace {

// The printed production order: the issuing firm, the order and its
// person in the title, then the products made, over the rows of `q`.
class TFormProducaoRelatPadrao : public TFormRelat
{
public:
    // Order and person repeat on every row of q, so the title can be built from the current row
    // alone; only the product columns vary from line to line. The query has to be open and not
    // empty.
    TFormProducaoRelatPadrao(TQuery &q, int numero)
    {
        SetDataSet(q);
        const tContribuinte &emp = SessaoAtual().contribuinte;
        const QString emitente =
            QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE:\n") + SessaoAtual().nomeEmpresa + QStringLiteral("\n") +
            emp.GetEndereco().trimmed() + QStringLiteral(", ") + emp.GetNumero().trimmed() +
            (emp.GetComplemento().trimmed().isEmpty() ? QString() : QStringLiteral(" ") + emp.GetComplemento().trimmed()) +
            QStringLiteral(" - ") + emp.GetBairro().trimmed() + QStringLiteral("\nCEP: ") + emp.GetCEP() + QStringLiteral(" - ") +
            emp.GetCidade() + QStringLiteral("/") + emp.GetUF() + QStringLiteral("\nTEL.: ") + emp.GetFone() +
            QStringLiteral("\nE-MAIL: ") + emp.GetEmail() + QStringLiteral("\nCNPJ: ") + emp.GetCNPJ() +
            QStringLiteral("     INSC.EST.: ") + emp.GetInscEst();
        const QString pos = texto(q, "POSICAO") == QLatin1String("C") ? QStringLiteral("CANCELADO") : QStringLiteral("FECHADO");
        // Empty parts drop out together with their separator: street "RUA A", number 10, no
        // complement and district "CENTRO" give "RUA A Nº 10 - CENTRO".
        const QString destinatario =
            QStringLiteral("IDENTIFICAÇÃO DO DESTINATÁRIO:\n") + texto(q, "NOME") + QStringLiteral("\n") + texto(q, "CPFCGC") +
            QStringLiteral("\n") +
            junta(texto(q, "ENDERECO") + (texto(q, "NUMERO").isEmpty() ? QString() : QStringLiteral(" Nº ") + texto(q, "NUMERO")),
                  {texto(q, "COMPLEM"), texto(q, "BAIRRO")}, QStringLiteral(" - ")) +
            QStringLiteral("\nCEP: ") + texto(q, "CEP") + QStringLiteral(" - ") + texto(q, "CIDADE") + QStringLiteral("/") + texto(q, "UF") +
            QStringLiteral("\n") + junta(texto(q, "FONE1"), {texto(q, "FONE2"), texto(q, "FAX")}, QStringLiteral(" / ")) +
            QStringLiteral("\n") + texto(q, "EMAIL").toLower();
        // The number is padded with zeros to six digits, 42 becoming 000042; longer numbers are
        // printed in full.
        SetTitulo(QStringLiteral("ORDEM DE PRODUÇÃO Nº %1\n").arg(numero, 6, 10, QLatin1Char('0')) + emitente + QStringLiteral("\n") +
                  QStringLiteral("DATA EMISSÃO: ") + q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                  QStringLiteral("     POSIÇÃO: ") + pos + QStringLiteral("\nOBSERVAÇÕES: ") + texto(q, "OBS") + QStringLiteral("\n") +
                  destinatario);
        // Each column starts 2 units after the previous one ends: 0 + 20 leads to 22, 22 + 110 to
        // 134, and 134 + 12 to 148. Widening one means moving those after it.
        const struct { const char *nome, *titulo, *campo; double x, w; } colunas[] = {
            {"CODPROD", "CÓDIGO", "CODPROD", 0, 20}, {"DESCPROD", "DESCRIÇÃO", "DESCPROD", 22, 110},
            {"UN", "UN.", "UN", 134, 12}, {"QUANT", "QUANTIDADE", "QUANT", 148, 30}};
        for (const auto &c : colunas) {
            // Titles go through fromUtf8 because they carry accents; the names and field names are
            // plain ASCII.
            TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo,
                                         QString::fromUtf8(c.titulo), QRectF(c.x, 0, c.w, 4.5));
            t.fonte = RelFontePadrao(8, true);
            Adiciona(bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(c.nome), TipoControleRelat::Campo, QString::fromLatin1(c.campo),
                     QRectF(c.x, 0.5, c.w, 4));
        }
    }
};

} // namespace

void TFormProducaoReg::Relatorio(int numero)
{
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery &q = Dados().tQry1;
    // The razaloja conditions stand in the join and not in WHERE, so an order without products
    // still yields one row and prints its header. The number is bound twice, as text for processo
    // and as an integer for codigo.
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.data, p.posicao, p.resp, p.obs, c.nome, c.cpfcgc, c.endereco, c.numero, "
                                "c.complem, c.bairro, c.cep, c.fone1, c.fone2, c.fax, c.email, cit.nome AS cidade, cit.uf, "
                                "r.codigo AS codprod, e.nome AS descprod, e.un, r.quant FROM producao p "
                                "LEFT JOIN cliente c ON c.codigo = p.resp LEFT JOIN cidades cit ON cit.codigo = c.municipio "
                                "LEFT JOIN razaloja r ON r.movto = 'PS' AND r.processo = :p AND r.quant > 0 "
                                "LEFT JOIN estoque e ON e.codigo = r.codigo WHERE p.codigo = :n ORDER BY e.nome"),
                 {{QStringLiteral("p"), QString::number(numero)}, {QStringLiteral("n"), numero}}, &q);
    // An order that does not exist ends here without a message or a preview.
    if (q.IsEmpty()) return;
    TFormProducaoRelatPadrao r(q, numero);
    r.Visualizar();
    // The report holds a reference to this shared query, so it can be closed only after Visualizar
    // returns.
    q.Close();
}
