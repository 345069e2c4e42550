/*
 * Searches the stock ledger for one product and opens the document behind a line. The search turns
 * the fields into SQL text and named parameters that grow side by side, then hands both to the
 * consult base, which calls back when the query opens so that the columns can be dressed. A linked
 * window takes its product, branch and lot from the link and searches while it is being shown. The
 * item and lot lookups leave their result in shared state, which the search and the column setup
 * read afterwards, so the lookups have to come first.
 */
#include "stock/consulta/UnitEstHistorico.h"

#include "stock/posting/HistoricoEstoque.h"

#include "stock/abate/UnitRendimentoBovino.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/producao/UnitProducaoReg.h"
#include "stock/transferencia/UnitEstTransferenciaReg.h"

#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {
// a product name is read whole in its panel
constexpr int LarguraDescricao = 180;
} // namespace

namespace {

// The map is built at the first call, so a screen can install its function at any point of the
// start-up without depending on the order of global objects.
QHash<QString, AbreDocumentoHistorico> &abridores()
{
    static QHash<QString, AbreDocumentoHistorico> h;
    return h;
}

const QString naoVisualiza = QStringLiteral("Não é possível visualizar o processo do registro selecionado.");

void abreDocumento(const QString &movto, int codigo)
{
    // value() returns a copy, which the reference keeps alive to the end of the function; an
    // unknown movto gives an empty function. Keys are stored trimmed and in upper case, so movto
    // must arrive that way.
    const AbreDocumentoHistorico &abre = abridores().value(movto);
    // The next line calls the function at once, so this message has to end the action: calling an
    // empty std::function throws.
    if (!abre) Aviso(QStringLiteral("Função indisponível neste momento."));
    if (!abre(codigo)) Aviso(naoVisualiza);
}

// The columns of the ledger lines as listed (and as kept in the work table).
QString colunasLinhas()
{
    // The line's discount or surcharge is spread over its units. With unitario 10, descacres -5
    // and quant -2 the price is 10 + (-5 / 2) = 7.5, and the line total below is 7.5 * -2 = -15.
    // ABS keeps the sign of descacres when stock goes out, and the test on quant avoids a division
    // by zero.
    const QString unitario = QStringLiteral("CASE WHEN COALESCE(r.descacres, 0) <> 0 AND r.quant <> 0 THEN r.unitario + %1 "
                                            "ELSE r.unitario END")
                                 .arg(Dialeto::divide(QStringLiteral("r.descacres"), QStringLiteral("ABS(r.quant)")));
    // Both %1 are replaced by the one arg call, so the total always uses the price shown. COALESCE
    // keeps the user's code visible when the join finds no user, because a NULL operand would make
    // the whole concatenation NULL.
    return QStringLiteral("r.chavepri, r.data, r.movto, r.processo, r.quant, r.saldo, gr.nome AS grade, cr.nome AS cor, "
                          "%1 AS unitario, %1 * r.quant AS valortot, r.lote, "
                          "CAST(r.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS usuario, r.codfil")
        .arg(unitario);
}

} // namespace

void SetAbreDocumentoHistorico(const QString &movto, AbreDocumentoHistorico abre)
{
    // Installing a second function for the same movto replaces the first.
    abridores()[movto.trimmed().toUpper()] = std::move(abre);
}

TFormEstHistorico::TFormEstHistorico(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstHistorico"));
    setWindowTitle(QStringLiteral("Registros de Movimentação por Item"));
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    edtCodigo->setMaxLength(13);
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblUn = NovoPainel(p, "lblUn");
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    boxTipo = NovoControle<QComboBox>(p, "boxTipo");
    boxTipo->addItems({QStringLiteral("Loja"), QStringLiteral("Depósito")});
    boxMovto = NovoControle<QComboBox>(p, "boxMovto");
    boxMovto->addItems({QStringLiteral("Geral"), QStringLiteral("Compra"), QStringLiteral("Venda"), QStringLiteral("Balanço")});
    edtGrade = new QLineEdit(QStringLiteral("0"), p);
    edtGrade->setObjectName(QStringLiteral("edtGrade"));
    edtGrade->setMaxLength(4);
    lblGrade = NovoPainel(p, "lblGrade");
    edtCor = new QLineEdit(QStringLiteral("0"), p);
    edtCor->setObjectName(QStringLiteral("edtCor"));
    edtCor->setMaxLength(3);
    lblCor = NovoPainel(p, "lblCor");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Captions go to row 0 and controls to row 1 of the same column. An empty caption still takes
    // its place, so a panel stands beside its edit without shifting the others; after the eleven
    // pairs c is 11, the column of the button.
    const QList<QPair<QString, QWidget *>> campos = {
        {QStringLiteral("Código:"), edtCodigo}, {QStringLiteral("Descrição:"), lblDescricao}, {QStringLiteral("Un.:"), lblUn},
        {QStringLiteral("Data Inicial/Final:"), edtDt1}, {QString(), edtDt2}, {QStringLiteral("Estoque:"), boxTipo},
        {QStringLiteral("Movimento:"), boxMovto}, {QStringLiteral("Grade (0 - Geral):"), edtGrade}, {QString(), lblGrade},
        {QStringLiteral("Cor (0 - Geral):"), edtCor}, {QString(), lblCor}};
    int c = 0;
    for (const auto &par : campos) {
        auto *rotulo = new QLabel(par.first, p);
        // These two captions get names because FormShow finds them by name to hide them together
        // with their edits.
        if (par.second == edtGrade)
            rotulo->setObjectName(QStringLiteral("lblTitGrade"));
        else if (par.second == edtCor)
            rotulo->setObjectName(QStringLiteral("lblTitCor"));
        g->addWidget(rotulo, 0, c);
        g->addWidget(par.second, 1, c++);
    }
    g->addWidget(btnPesquisar, 1, c);
    // the name panel takes the room left (all of it when grid and colour are hidden)
    g->setColumnStretch(1, 1);
    QWidget *nav = Controle(QStringLiteral("toolBar_Nav"));
    btnFiliais = new QPushButton(QStringLiteral("Filiais"), nav);
    btnFiliais->setObjectName(QStringLiteral("btnFiliais"));
    nav->layout()->addWidget(btnFiliais);

    AoSairProtegido(edtCodigo, [this] { SaiCodigo(); });
    AoSairProtegido(edtGrade, [this] { SaiGrade(); });
    AoSairProtegido(edtCor, [this] { SaiCor(); });
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(btnFiliais, [this] { btnFiliaisClick(); });
    // The button belongs to the base form and is looked up by name; without it the form still
    // works, just with no click handler here.
    if (auto *f6 = Controle<QPushButton>("btnF6"))
        AoClicarProtegido(f6, [this] { btnF6Click(); });
}

void TFormEstHistorico::AbreVinculado(const Vinculo &v)
{
    // The link is set before the dialog runs, because FormShow reads it. The pointer lives outside
    // the lambda, so the form is destroyed after the protected call has ended, also when an error
    // cut that call short.
    std::unique_ptr<TFormEstHistorico> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormEstHistorico>(TFormPadrao::JanelaPrincipal());
        f->SetVinculo(v);
        Dialogos::Executa(*f);
    });
}

void TFormEstHistorico::FormShow()
{
    DesativarUltDados();
    TFormConsultaModulos::FormShow();
    const bool gradeCor = tConfig::Est_GradeCor();
    AcessarVisible({edtGrade, edtCor, lblGrade, lblCor, Controle(QStringLiteral("lblTitGrade")), Controle(QStringLiteral("lblTitCor"))},
                   gradeCor);
    btnFiliais->setVisible(SessaoAtual().variasFiliais);
    if (!Vinculado()) return;
    // From here on the window is linked: the fields are filled from the link and the search starts
    // without a click.
    edtCodigo->setText(QString::number(vinculo_.codigo));
    edtGrade->setText(QString::number(vinculo_.grade));
    edtCor->setText(QString::number(vinculo_.cor));
    ExecutaProtegido([this] {
        // The item comes first, since its lookup can write a size and colour of its own into the
        // edits; the two lookups after it then fill the name panels from what the edits hold.
        SaiCodigo();
        if (tConfig::Est_GradeCor()) {
            SaiGrade();
            SaiCor();
        }
    });
    // An opener that wrote the dates itself sets periodoInformado, and its period stays. Otherwise
    // the search runs from the start of 2000 to today. The flag is cleared after use, so a later
    // show falls back to this period unless the link is set again.
    if (!vinculo_.periodoInformado) {
        edtDt1->SetData(QDate(2000, 1, 1));
        edtDt2->SetData(QDate::currentDate());
    }
    vinculo_.periodoInformado = false;
    ExecutaProtegido([this] { btnPesquisarClick(); });
    achou_ = EmResultado();
    // nothing found: the message was shown and the window does not stay
    if (!achou_) QTimer::singleShot(0, this, &QDialog::reject);
}

bool TFormEstHistorico::FormCloseQuery()
{
    // A linked window closes without going through the base form's close check.
    if (Vinculado()) return true;
    return TFormConsultaModulos::FormCloseQuery();
}

void TFormEstHistorico::SaiCodigo()
{
    if (edtCodigo->text().trimmed().isEmpty()) return;
    EstadoDaPesquisa().pesquisaCodigoExato = false;
    est_FiltroPesquisa().Ativo = false;
    // inactive products have a history too (the dialog clears the switch after one search)
    PesquisaIncluiInativos() = true;
    const bool achou = est_PesquisaItem(edtCodigo->text());
    const b_CheckCadEstoque &i = CheckCadEstoque();
    // The found item is read from the shared record, not from the return value alone: if the
    // search reports nothing but the record still holds a product, the fields are filled from that
    // product. With neither, the panels keep their text.
    if (!achou && i.codigo <= 0) return;
    edtCodigo->setText(QString::number(i.codigo));
    lblDescricao->setText(QStringLiteral(" ") + i.nome);
    lblUn->setText(i.un.trimmed());
    // A product found together with a size or colour, as the record tells, fills those filters
    // too; a zero leaves what was typed.
    if (i.grade > 0) {
        edtGrade->setText(QString::number(i.grade));
        lblGrade->setText(QStringLiteral(" ") + i.descGrade);
    }
    if (i.cor > 0) {
        edtCor->setText(QString::number(i.cor));
        lblCor->setText(QStringLiteral(" ") + i.descCor);
    }
}

void TFormEstHistorico::SaiGrade() { ProcuraCodigoOuGeral(QStringLiteral("tGrade"), edtGrade, lblGrade); }

void TFormEstHistorico::SaiCor() { ProcuraCodigoOuGeral(QStringLiteral("tCor"), edtCor, lblCor); }

QString TFormEstHistorico::TituloImpressao() const
{
    // The code is padded to four digits, so 42 prints as 0042, while a longer code is printed
    // whole. Size and colour are added when at least one of them is above 0.
    QString t = QStringLiteral("Histórico da Movimentação de Item entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                QStringLiteral("\n") + QStringLiteral("%1").arg(StrToInt2(edtCodigo->text()), 4, 10, QLatin1Char('0')) +
                QStringLiteral(" ") + lblDescricao->text().trimmed();
    if (StrToInt2(edtGrade->text()) > 0 || StrToInt2(edtCor->text()) > 0)
        t += QStringLiteral(" [") + lblGrade->text().trimmed() + QStringLiteral("/") + lblCor->text().trimmed() + QStringLiteral("]");
    return t;
}

void TFormEstHistorico::btnPesquisarClick()
{
    const bool vinculado = Vinculado();
    VerificaEdits({edtCodigo, edtDt1, edtDt2}, {QStringLiteral("Código"), QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    const int codigo = StrToInt2(edtCodigo->text());
    const QString tipo = boxTipo->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("L");

    int lote = 0;
    if (tConfig::EST_LOTE()) {
        bool escolhido = false;
        // A link that names a lot loads it directly; in other cases the lot is asked for.
        if (vinculado && vinculo_.lote > 0)
            escolhido = est_DadosLote(vinculo_.lote);
        else
            escolhido = est_SolicitaLote(codigo, tipo, 0, Currency(0));
        // Cuts off what an earlier search appended, so "X - Lote: 5" becomes "X" again and the lot
        // texts do not pile up in the panel.
        const QString nome = lblDescricao->text().section(QStringLiteral(" - Lote"), 0, 0);
        if (!escolhido) {
            lblDescricao->setText(nome + QStringLiteral(" - Lote não Informado"));
        } else {
            const b_LoteItem &l = loteAtual();
            lblDescricao->setText(nome + QStringLiteral(" - Lote: ") + l.nome +
                                  (l.dtValid.trimmed().isEmpty() ? QString() : QStringLiteral(" - Vencimento em ") + l.dtValid));
            // The lot filters the lines just when the product is controlled by lot. In other cases
            // lote stays 0 and the search covers all lots, also when no lot was chosen.
            if (CheckCadEstoque().controlaLote && l.codigo > 0) lote = l.codigo;
        }
    }

    QString filtro = QStringLiteral(" WHERE r.data BETWEEN :d1 AND :d2 AND r.codigo = :c AND r.tipo = :t");
    // The period takes in the whole last day, up to 23:59:59.
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))},
                    {QStringLiteral("c"), codigo},
                    {QStringLiteral("t"), tipo}};
    // The order follows the entries of boxMovto. Index 2 gives "VE%", which finds VE as well as
    // returned sales, VE-.
    static const char *const movtos[] = {"", "CO", "VE", "BL"};
    if (boxMovto->currentIndex() > 0) {
        filtro += QStringLiteral(" AND r.movto LIKE :m");
        p.append({QStringLiteral("m"), QString::fromLatin1(movtos[boxMovto->currentIndex()]) + QLatin1Char('%')});
    }
    QString filtroLote;
    if (lote > 0) {
        filtroLote = QStringLiteral(" AND r.lote = :l");
        p.append({QStringLiteral("l"), lote});
    }
    int filial = 0;
    setWindowTitle(QStringLiteral("Registros de Movimentação por Item"));
    if (vinculado) {
        // A linked search uses the link's branch, where 0 means no branch filter, and ignores the
        // session's filter. The title names the branch when it is not the session's own.
        filial = vinculo_.filial;
        if (filial > 0 && filial != SessaoAtual().codFilial) {
            setWindowTitle(QStringLiteral("Registros de Movimentação por Item [") + est_NomeDaFilial(filial) + QStringLiteral("]"));
        }
    } else if (FiltraFilialAtual()) {
        filial = SessaoAtual().codFilial;
    }
    AtuCaptionMultiAnalise();
    QString filtroItem;
    if (filial > 0) {
        filtroItem += QStringLiteral(" AND r.codfil = :f");
        p.append({QStringLiteral("f"), filial});
    }
    const int grade = StrToInt2(edtGrade->text()), cor = StrToInt2(edtCor->text());
    if (grade > 0) {
        filtroItem += QStringLiteral(" AND r.grade = :g");
        p.append({QStringLiteral("g"), grade});
    }
    if (cor > 0) {
        filtroItem += QStringLiteral(" AND r.cor = :cr");
        p.append({QStringLiteral("cr"), cor});
    }
    // Without a size or colour the ledger key alone sets the order. With one of them the date
    // leads and the key settles lines of the same moment. A linked window reverses both parts.
    const QString ordem = QStringLiteral(" ORDER BY ") + (grade > 0 || cor > 0 ? QStringLiteral("r.data") : QStringLiteral("r.chavepri")) +
                          (vinculado ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", r.chavepri") +
                          (vinculado ? QStringLiteral(" DESC") : QString());
    QString sql = QStringLiteral("SELECT ") + colunasLinhas() +
                  QStringLiteral(" FROM razaloja r LEFT JOIN grade gr ON gr.codigo = r.grade LEFT JOIN cor cr ON cr.codigo = r.cor "
                                 "LEFT JOIN usuario u ON u.codigo = r.coduser LEFT JOIN filiais f ON f.codigo = r.codfil") +
                  filtro + filtroLote + filtroItem + ordem;
    // With the newest lines first, the limit of 800 drops the oldest ones.
    if (vinculado) sql = Dialeto::limite(sql, 800);

    todasFiliais_ = SessaoAtual().variasFiliais && filial == 0;
    if (todasFiliais_) {
        // each line's stored balance is its branch's: the balance over all
        // branches is rebuilt from the closing balance of each branch and lot
        sql = est_HistoricoTodasFiliais(tabelaTemp_, sql, p, filtro + filtroLote, ordem);
        // The statement returned for all branches is run without parameters, so the ones bound for
        // the original text must not go along with it.
        p.clear();
    }
    SetTituloRelatorio(TituloImpressao());
    ConsultaSQL(sql, true, p);
}

void TFormEstHistorico::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    const bool gradeCor = tConfig::Est_GradeCor();
    // Some columns, such as DESCLOTE and DESCFIL, are not in the plain search, so a field that is
    // not found is skipped. A null caption leaves the present one. The lot description shows when
    // the product has lots and no single lot is loaded, as it would otherwise repeat on the lines.
    const struct { const char *campo; const char *rotulo; bool visivel; } campos[] = {
        {"CHAVEPRI", nullptr, false}, {"LOTE", nullptr, false}, {"GRADE", "Grade", gradeCor}, {"COR", "Cor", gradeCor},
        {"USUARIO", "Usuário", true}, {"DESCLOTE", "Descrição do Lote", CheckCadEstoque().controlaLote && loteAtual().codigo <= 0},
        {"DESCFIL", "Filial", SessaoAtual().variasFiliais && !FiltraFilialAtual()}};
    for (const auto &c : campos) {
        TField *f = tQry.FindField(QString::fromLatin1(c.campo));
        if (!f) continue;
        f->SetVisible(c.visivel);
        if (c.rotulo) f->SetDisplayLabel(QString::fromUtf8(c.rotulo));
    }
}

void TFormEstHistorico::btnFiliaisClick()
{
    // The branch choice comes first, because the repeated search reads it to decide on its branch
    // filter.
    RegistroAcoes::instancia().executa(QStringLiteral("nUtlFil"));
    AtuCaptionMultiAnalise();
    Comecar();
    btnPesquisarClick();
}

void TFormEstHistorico::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const QString movto = tQry.FieldByName(QStringLiteral("MOVTO")).AsString().trimmed().toUpper();
    const QString processo = tQry.FieldByName(QStringLiteral("PROCESSO")).AsString().trimmed();
    const int codigo = StrToInt2(processo);
    // MP lines open through the function installed for VE, whereas VE- has an entry of its own.
    if (movto == QLatin1String("VE") || movto == QLatin1String("MP")) {
        abreDocumento(QStringLiteral("VE"), codigo);
    } else if (movto == QLatin1String("MI") || movto == QLatin1String("CS") || movto == QLatin1String("VE-")) {
        abreDocumento(movto, codigo);
    } else if (movto == QLatin1String("PA") || movto == QLatin1String("RA")) {
        AbrirForm<TFormRendimentoBovinoLancto>(codigo);
    } else if (movto == QLatin1String("PS")) {
        AbrirForm<TFormProducaoReg>(codigo);
    } else if (movto == QLatin1String("TR")) {
        AbrirForm<TFormEstTransferenciaReg>(codigo);
    } else if (movto == QLatin1String("CO")) {
        MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
        int compra = 0;
        // The ledger's processo is not the receipt's code, so the receipt is looked up by processo
        // and date first. If none is found, the message has to end the action, or code 0 would be
        // opened.
        if (!est_CompraDoLancamento(processo, tQry.FieldByName(QStringLiteral("DATA")).AsDateTime(), &compra)) Aviso(naoVisualiza);
        MsgStatus();
        abreDocumento(QStringLiteral("CO"), compra);
        FechaDataSetsDoModulo();
    } else {
        Aviso(naoVisualiza);
    }
}
