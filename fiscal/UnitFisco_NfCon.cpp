/*
 * Searches the issued notes by period and filters, and runs the NF-e operations on the row
 * selected in the result. The constructor binds buttons and menu items to handlers by object name;
 * btnPesquisarClick checks the fields, lets MontaConsulta build the query and tQryAfterOpen
 * dresses the columns. The handlers take their note through codigoAtual and campoAtual, act
 * through the NF-e services and, where the note may have changed, reload with refresca. Two
 * functions installed from outside, the internet check and the new sale, are shared by all
 * instances.
 */
#include "fiscal/UnitFisco_NfCon.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/NFeTexto.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfCCe.h"
#include "fiscal/UnitFisco_NfDtSaida.h"

#include "finance/rotinas/UnitBoleto.h"
#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/db/EmTransacao.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The values are the item positions in boxFiltro, so the order must match the list built in the
// constructor. fVendedor is last so that removing it shifts no other filter.
enum Filtro { fNenhum, fNumero, fCliente, fValorItens, fValorTotal, fNatureza, fVendedor };

QString S(const char *t) { return QString::fromUtf8(t); }

// While empty, ToolButton8Click falls back to InternetDisponivel().
std::function<bool()> verificaInternet;

}  // namespace

void TFormFisco_NfCon::SetVerificaInternet(std::function<bool()> f) { verificaInternet = std::move(f); }

namespace {
// Kept as a static inside a function so that it exists from the first use, whatever the order in
// which other static objects are set up. The returned reference serves both for installing and for
// calling.
std::function<void()> &novaVenda()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void TFormFisco_NfCon::SetNovaVenda(std::function<void()> f) { novaVenda() = std::move(f); }
// Lets a caller find out beforehand whether the new-sale step of btnF5Click has something to call.
bool TFormFisco_NfCon::NovaVendaInstalada() { return bool(novaVenda()); }


// The order matters: the controls must exist before liga looks them up by name, and boxFiltroClick
// comes last because it shows and hides the filter fields.
TFormFisco_NfCon::TFormFisco_NfCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_NfCon"));
    setWindowTitle(S("Notas Fiscais"));
    SetExibeF6(true);
    SetPermiteMultiAnalise(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxPosicao = NovaLista(p, "boxPosicao", {S("Geral"), S("Fechado"), S("Cancelado")});
    // MontaConsulta reads this list by position: 1 to 4 go through its table of letters and 5 is
    // the not processed case. A new item must be added there too.
    boxSituacao = NovaLista(p, "boxSituacao", {S("Geral"), S("Autorizada"), S("Cancelada"), S("Inutilizada"), S("Rejeitada"), S("Não processada")});
    boxFiltro = NovaLista(p, "boxFiltro", {S("Nenhum"), S("Número"), S("Cliente"), S("Faixa Valores Itens"), S("Faixa Valores Total"),
                                       S("Nat. de Operação"), S("Vendedor")});
    LinhaDeGrade(g, p, 0, {{S("Emissão:"), {edtDt1, edtDt2}},
                           {S("Posição:"), {boxPosicao}},
                           {S("Situação:"), {boxSituacao}},
                           {S("Filtro:"), {boxFiltro}}});
    lblCodigo = NovoRotulo(p, "lblCodigo");
    g->addWidget(lblCodigo, 1, 0);
    edtCodigo = NovoEdit(p, "edtCodigo", 6);
    edtCodigo->setAlignment(Qt::AlignRight);
    // At most six digits, so the text always fits an int when it is converted for the query.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCodigo));
    edtNome = NovoRotulo(p, "edtNome");
    edtNome->setFrameShape(QFrame::Panel);
    edtV1 = NovoControle<TEditNum>(p, "edtV1");
    edtV2 = NovoControle<TEditNum>(p, "edtV2");
    edtNatureza = NovoEdit(p, "edtNatureza");
    int col = 1;
    // All filter fields share row 1; boxFiltroClick leaves visible only those of the chosen
    // filter, and a grid layout gives hidden widgets no room.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, edtNome, edtV1, edtV2, edtNatureza}) g->addWidget(w, 1, col++);
    btnPesquisar = new QPushButton(S("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 1, col);

    // tool bar of the result
    auto *barra = NovoControle<QWidget>(this, "ToolBar_NFe");
    auto *lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    QPushButton *ctrlL = NovoBotaoDeBarra(this, lb, "btnCtrlL", S("Filial"));
    ctrlL->setToolTip(S("Filial (Ctrl+L)"));
    NovoBotaoDeBarra(this, lb, "mDtSaida", S("Atualizar Data de Saída"));
    NovoBotaoDeBarra(this, lb, "btnGeraNfeArqGov", S("Geração Arquivo NFe - Software Governo"));
    NovoBotaoDeBarra(this, lb, "btnRegs", S("Registros"))->setToolTip(S("Recompor o Registro de Saída das notas expostas na consulta."));
    auto *opcoes = NovoBotaoDeBarra(this, lb, "mUnimake", S("Opções para emissão da NF-e..."));
    NovoBotaoDeBarra(this, lb, "mCancel", S("Cancelar"));
    NovoBotaoDeBarra(this, lb, "ToolButton8", S("Inutilizar em lote NFe pendentes"));
    NovoBotaoDeBarra(this, lb, "brnEmitirDANFEs", S("Emitir Notas Listadas"));
    lb->addStretch();
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) l->insertWidget(1, barra);

    popupOp = NovoControle<QMenu>(this, "popupOp");
    popupOp->setAccessibleName(QStringLiteral("Opções da nota fiscal"));
    opcoes->SetMenu(popupOp);
    // The action keeps its own copy of the method pointer, because this lambda is gone when the
    // constructor ends. The action is returned so that mCCe can be kept and hidden later.
    const auto item = [this](const char *nome, const QString &texto, void (TFormFisco_NfCon::*acao)()) {
        QAction *a = popupOp->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
        return a;
    };
    item("GerarArquivoNFe1", S("Processar NF-e"), &TFormFisco_NfCon::GerarArquivoNFe1Click);
    item("EmitirDANFE1", S("Emitir DANFE"), &TFormFisco_NfCon::EmitirDANFE1Click);
    item("CopiarChaveNFe1", S("Copiar chave NF-e"), &TFormFisco_NfCon::CopiarChaveNFe1Click);
    item("VerificarDisponibilidadedoServioNFe1", S("Verificar o Serviço NF-e por Estado"),
         &TFormFisco_NfCon::VerificarDisponibilidadedoServioNFe1Click);
    item("VerificarsituaodaNFe1", S("Verificar situação da NF-e"), &TFormFisco_NfCon::VerificarsituaodaNFe1Click);
    mCCe = item("mCCe", S("Carta de Correção (CC-e)"), &TFormFisco_NfCon::mCCeClick);
    item("Inutilizao1", S("Inutilização"), &TFormFisco_NfCon::Inutilizao1Click);
    item("CancelarNFe1", S("Cancelamento"), &TFormFisco_NfCon::CancelarNFe1Click);

    // A name without a matching button is skipped silently, so a renamed button simply stops
    // reacting. btnF5 and btnF6 are not created in this constructor but are bound the same way.
    const auto liga = [this](const char *nome, std::function<void()> f) {
        if (auto *b = Controle<QPushButton>(QString::fromLatin1(nome)))
            connect(b, &QPushButton::clicked, this, [f = std::move(f)] { ExecutaProtegido(f); });
    };
    liga("btnPesquisar", [this] { btnPesquisarClick(); });
    liga("btnF5", [this] { btnF5Click(); });
    liga("btnF6", [this] { btnF6Click(); });
    liga("mDtSaida", [this] { mDtSaidaClick(); });
    liga("btnGeraNfeArqGov", [this] { btnGeraNfeArqGovClick(); });
    liga("btnRegs", [this] { btnRegsClick(); });
    liga("mCancel", [this] { mCancelClick(); });
    liga("ToolButton8", [this] { ToolButton8Click(); });
    liga("brnEmitirDANFEs", [this] { brnEmitirDANFEsClick(); });
    liga("mUnimake", [this] {
        // The menu opens only after the row check, which also decides whether the correction
        // letter item is offered.
        if (popupOpPopup()) popupOp->popup(QCursor::pos());
    });
    liga("btnCtrlL", [this] {
        // FormShow hides this button when there is a single branch, and the handler then does
        // nothing.
        if (!Controle("btnCtrlL")->isVisibleTo(this) || !TFormPrin::Instancia()) return;
        TFormPrin::Instancia()->nUtlFilExecute();
        AtuCaptionMultiAnalise();
        // A new branch changes the filter, so a result already open is searched again; without
        // one, the user starts the search.
        if (EmResultado() || tQry.Active()) btnPesquisarClick();
    });
    for (QComboBox *c : {boxFiltro, boxPosicao, boxSituacao})
        connect(c, &QComboBox::activated, this, [this] { boxFiltroClick(); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodigoExit(); }); });

    // The colour belongs to the row being painted, not to the current record, so the stored value
    // is read by row number. Red is cancelled, purple rejected, blue voided and green not
    // processed; any other letter keeps the default colour.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) -> QColor {
        const TField *f = ds.FindField(QStringLiteral("nfe_sit"));
        if (!f) return {};
        const QString s = ds.Bruto(linha, f->Index()).toString().trimmed();
        if (s == QLatin1String("C")) return Qt::red;
        if (s == QLatin1String("R")) return QColor(128, 0, 128);
        if (s == QLatin1String("I")) return Qt::blue;
        if (s.isEmpty()) return QColor(0, 128, 0);
        return {};
    });
    boxFiltro->setCurrentIndex(fNenhum);
    boxFiltroClick();
}

void TFormFisco_NfCon::FormShow()
{
    SetExibeF5(ChecaAcesso(QStringLiteral("nFiscoIncluirNF")));
    Controle("btnCtrlL")->setVisible(SessaoAtual().variasFiliais);
    TFormConsultaModulos::FormShow();
    Controle("btnPrint")->setVisible(ChecaAcesso(QStringLiteral("nPrintPermNotaFiscal")));
    Controle("btnRegs")->setVisible(SessaoAtual().codUsuario == 1 ||
                                     !SessaoAtual().direitos.contains(QStringLiteral(";nAcessoRegistrosFiscais;")));
    // Each showing starts without a filter, while the chosen position, situation and period are
    // not touched here.
    boxFiltro->setCurrentIndex(fNenhum);
    boxFiltroClick();
}

// Also runs when the position or the situation changes, so choosing either of them clears the
// filter values as well.
void TFormFisco_NfCon::boxFiltroClick()
{
    // Only wholesale has sellers on the notes. The list has seven items and loses the one at index
    // 6; with six left the test fails, so repeated calls remove nothing more.
    if (!tConfig::MODATACADO() && boxFiltro->count() > fVendedor) boxFiltro->removeItem(fVendedor);
    const int f = boxFiltro->currentIndex();
    lblCodigo->setText(boxFiltro->currentText().trimmed() + QLatin1Char(':'));
    lblCodigo->setVisible(f != fNenhum);
    // Values are emptied on every change so that a hidden field cannot carry an old value into the
    // next search.
    edtCodigo->clear();
    edtNome->clear();
    edtV1->SetValor(Currency());
    edtV2->SetValor(Currency());
    edtCodigo->setVisible(f == fNumero || f == fCliente || f == fVendedor);
    edtNome->setVisible(f == fCliente || f == fVendedor);
    edtV1->setVisible(f == fValorItens || f == fValorTotal);
    edtV2->setVisible(f == fValorItens || f == fValorTotal);
    edtNatureza->setVisible(f == fNatureza);
    ajustaBtnPesq(btnPesquisar);
}

void TFormFisco_NfCon::edtCodigoExit()
{
    const int f = boxFiltro->currentIndex();
    // Only customer and seller codes have a name to look up; a note number is used as typed.
    if ((f != fCliente && f != fVendedor) || edtCodigo->text().trimmed().isEmpty()) return;
    const bool cliente = f == fCliente;
    // Limits the lookup to customers that have notes, or sellers that have orders. It is a local
    // object, so it has to stay alive until SQL_Browser returns.
    RestricaoConsulta r(cliente ? QStringLiteral("codigo IN (SELECT resp FROM fc_nf)")
                                : QStringLiteral("codigo IN (SELECT funario FROM at_pedido)"));
    TTabela *modelo = Dados().Modelo(cliente ? QStringLiteral("tPessoa") : QStringLiteral("tFunario"));
    if (modelo) SQL_Browser(*modelo, edtCodigo->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodigo, edtNome});
}

// Builds the text and its parameters side by side: each optional condition adds its placeholder to
// the SQL and its value to p in the same branch. p is assigned, not extended, so anything the
// caller had in it is lost.
QString TFormFisco_NfCon::MontaConsulta(ParametrosSql &p) const
{
    const bool atacado = tConfig::MODATACADO();
    // grouped by every column of the note and of its one-to-one joins, so
    // each keeps its own type; only the MDF-e and the order can repeat a note
    QString sql = QStringLiteral(
        "SELECT f.codigo, f.modelo, f.numero AS numeroNf, f.operacao, f.natureza, f.posicao, f.emissao, "
        "CASE WHEN f.dtsaida < :dnulo THEN NULL ELSE f.dtsaida END AS dtSaida, "
        "CAST(f.resp AS VARCHAR(6)) || '.' || COALESCE(c.nome, '') AS Pessoa, c.cpfcgc, c.inscestrg, f.uf, "
        "f.totitens AS totItens, f.totnf AS totNF, f.nfe_sit, f.nfe_key, f.nfe_lot, f.nfe_rec, f.nfe_protid AS nfe_protId, "
        "f.dtstatus AS dtStatus, CAST(f.coduser AS VARCHAR(4)) || '.' || COALESCE(u.nome, '') AS Operador, "
        "MAX(m.codmdfe) AS MDFe, ");
    // MAX keeps a note on one row when it refers to several orders. The comparison is between
    // texts, so of "9.Ana" and "10.Rui" the first one wins.
    if (atacado) sql += QStringLiteral("MAX(CAST(v.codigo AS VARCHAR(10)) || '.' || COALESCE(v.nome, '')) AS Vendedor, ");
    // The weights are subqueries because joining the items would multiply them by the other joins:
    // a note in two manifests would weigh double. Items whose product is missing from estoque add
    // nothing.
    sql += QStringLiteral(
        "CAST(f.codfil AS VARCHAR(4)) || '.' || COALESCE(fil.nome, '') AS Filial, "
        "(SELECT ROUND(SUM(i.quant * e.pesob), 4) FROM fc_nfi i JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = f.codigo) "
        "AS pesoBruto, "
        "(SELECT ROUND(SUM(i.quant * e.pesol), 4) FROM fc_nfi i JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = f.codigo) "
        "AS pesoLiq "
        "FROM fc_nf f LEFT JOIN cliente c ON c.codigo = f.resp LEFT JOIN usuario u ON u.codigo = f.coduser "
        "LEFT JOIN filiais fil ON fil.codigo = f.codfil LEFT JOIN fc_mdfe_nfs m ON m.codnf = f.codigo ");
    // The type and position conditions stand in the ON clause, so notes that do not meet them stay
    // in the result with an empty seller instead of disappearing.
    if (atacado)
        sql += QStringLiteral("LEFT JOIN fc_nfref r ON r.codnf = f.codigo AND r.tipo = 'V' AND f.posicao = 'F' "
                              "LEFT JOIN at_pedido ped ON ped.codigo = r.codvnd LEFT JOIN at_funario v ON v.codigo = ped.funario ");
    sql += QStringLiteral("WHERE f.emissao BETWEEN :d1 AND :d2");
    // Exit dates before 2 January 1900 count as not filled and come back as NULL. The period runs
    // from midnight of the first day to 23:59:59 of the last, so equal dates cover one whole day.
    p = {{QStringLiteral("dnulo"), QDateTime(QDate(1900, 1, 2), QTime(0, 0))},
         {QStringLiteral("d1"), QDateTime(edtDt1->Data(), QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(edtDt2->Data(), QTime(23, 59, 59))}};
    if (FiltraFilialAtual()) {
        sql += QStringLiteral(" AND f.codfil = :fil");
        p.append({QStringLiteral("fil"), SessaoAtual().codFilial});
    }
    // toInt gives 0 for an empty field.
    const int codigo = edtCodigo->text().trimmed().toInt();
    switch (boxFiltro->currentIndex()) {
    case fNumero: sql += QStringLiteral(" AND f.numero = :cod"); p.append({QStringLiteral("cod"), codigo}); break;
    case fCliente: sql += QStringLiteral(" AND f.resp = :cod"); p.append({QStringLiteral("cod"), codigo}); break;
    case fValorItens:
    case fValorTotal:
        sql += boxFiltro->currentIndex() == fValorItens ? QStringLiteral(" AND f.totitens BETWEEN :v1 AND :v2")
                                                         : QStringLiteral(" AND f.totnf BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), QVariant::fromValue(edtV1->Valor())});
        p.append({QStringLiteral("v2"), QVariant::fromValue(edtV2->Valor())});
        break;
    // Finds the text anywhere in the operation's name. A % or _ typed by the user works as a
    // wildcard too.
    case fNatureza:
        sql += QStringLiteral(" AND f.natureza LIKE :nat");
        p.append({QStringLiteral("nat"), QLatin1Char('%') + edtNatureza->text().trimmed() + QLatin1Char('%')});
        break;
    // The alias ped exists only with the wholesale joins above, so this filter must not be
    // reachable without them; boxFiltroClick removes it from the list. Because of those joins, it
    // finds closed notes only.
    case fVendedor: sql += QStringLiteral(" AND ped.funario = :cod"); p.append({QStringLiteral("cod"), codigo}); break;
    default: break;
    }
    if (boxPosicao->currentIndex() == 1) sql += QStringLiteral(" AND f.posicao = 'F'");
    if (boxPosicao->currentIndex() == 2) sql += QStringLiteral(" AND f.posicao = 'C'");
    // Indexed by the position in boxSituacao: 4 (rejected) gives "R". Index 0 means no condition
    // and is never read.
    static const char *situacoes[] = {"", "A", "C", "I", "R"};
    const int s = boxSituacao->currentIndex();
    if (s >= 1 && s <= 4) {
        sql += QStringLiteral(" AND f.nfe_sit = :sit");
        p.append({QStringLiteral("sit"), QString::fromLatin1(situacoes[s])});
    }
    // A note not yet processed may hold either NULL or an empty text, so both are tested.
    if (s == 5) sql += QStringLiteral(" AND (f.nfe_sit IS NULL OR f.nfe_sit = '')");
    // Every plain column of the SELECT has to be repeated here; a column added above without this
    // makes the database refuse the query or needs an aggregate.
    sql += QStringLiteral(" GROUP BY f.codigo, f.modelo, f.numero, f.operacao, f.natureza, f.posicao, f.emissao, f.dtsaida, "
                          "f.resp, c.nome, c.cpfcgc, c.inscestrg, f.uf, f.totitens, f.totnf, f.nfe_sit, f.nfe_key, f.nfe_lot, "
                          "f.nfe_rec, f.nfe_protid, f.dtstatus, f.coduser, u.nome, f.codfil, fil.nome ORDER BY f.numero");
    return sql;
}

// Aviso does not return, so each check that fails ends the search before the query is built and
// the result on screen stays.
void TFormFisco_NfCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo, edtV1, edtV2},
                  {S("Data Inicial"), S("Data Final"), S("Código"), S("Faixa de Valor Inicial"), S("Faixa de Valor Final")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(S("Data inicial não pode ser maior que final."));
    // The range is checked only while its fields are shown; equal values are accepted and search
    // for one exact amount.
    if (edtV1->isVisibleTo(this) && edtV1->Valor() > edtV2->Valor()) Aviso(S("Faixa de valor inicial não pode ser maior que final."));
    dt1_ = edtDt1->Data();
    dt2_ = edtDt2->Data();
    ParametrosSql p;
    const QString sql = MontaConsulta(p);
    // The title is taken from the controls at the moment of the search, so it describes the rows
    // then listed even if the user changes a filter afterwards.
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(QStringLiteral("totNf;totItens;pesobruto;pesoliq"));
    ConsultaSQL(sql, true, p);
}

// Whether a field is visible tells whether it belongs to the chosen filter, so this relies on
// boxFiltroClick having run. Filter by number with 123 gives a second line "Filtro: Número - 123".
QString TFormFisco_NfCon::TituloRelatorio() const
{
    QString t = S("Relação de Notas Fiscais emitidas entre ") + edtDt1->text() + S(" a ") + edtDt2->text() + S(" - Posição: ") +
                boxPosicao->currentText() + QStringLiteral("\n\r") + S("Filtro: ") + boxFiltro->currentText();
    if (boxFiltro->currentIndex() != fNenhum) t += S(" - ");
    if (edtCodigo->isVisibleTo(this)) t += edtCodigo->text() + QStringLiteral("  ") + edtNome->text().trimmed();
    if (edtV1->isVisibleTo(this)) t += edtV1->text() + S(" a ") + edtV2->text();
    if (edtNatureza->isVisibleTo(this)) t += edtNatureza->text().trimmed();
    return t;
}

// Only the presentation changes here: labels, visibility and display texts. It has to run for each
// opening because the settings are attached to the fields of the open query.
void TFormFisco_NfCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    struct Rotulo { const char *campo, *texto; };
    const Rotulo rotulos[] = {{"codigo", "Id.Nota Fiscal"}, {"modelo", "Modelo"}, {"numeroNf", "Número"}, {"operacao", "Operação"},
                              {"natureza", "Natureza"}, {"posicao", "Posição"}, {"emissao", "Emissão"}, {"dtSaida", "Saída"},
                              {"Pessoa", "Cliente"}, {"cpfcgc", "CPF/CNPJ"}, {"inscestrg", "Insc. Estadual"}, {"uf", "UF"},
                              {"totItens", "Total Itens"}, {"totNF", "Total NF"}, {"nfe_sit", "Situação"}, {"nfe_key", "Chave NF-e"},
                              {"nfe_lot", "Lote"}, {"nfe_rec", "Recibo"}, {"nfe_protId", "Protocolo"}, {"dtStatus", "Dt. Status"},
                              {"pesoBruto", "Peso Bruto"}, {"pesoLiq", "Peso Líquido"}};
    for (const Rotulo &r : rotulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(r.campo))) f->SetDisplayLabel(QString::fromUtf8(r.texto));
    // Hidden but still in the query, because codigoAtual reads the note code from it.
    if (TField *f = tQry.FindField(QStringLiteral("codigo"))) f->SetVisible(false);
    if (TField *f = tQry.FindField(QStringLiteral("Filial")))
        f->SetVisible(SessaoAtual().variasFiliais && SessaoAtual().multiAnalise);
    // Only the displayed text changes; AsString still gives the stored letter, and the handlers
    // below compare against "F", "C" and "A".
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText([](const TField &c) {
            const QString v = c.AsString().trimmed();
            return v == QLatin1String("F") ? S("Fechado") : v == QLatin1String("C") ? S("Cancelado") : v;
        });
    if (TField *f = tQry.FindField(QStringLiteral("nfe_sit")))
        f->SetOnGetText([](const TField &c) {
            const QString v = c.AsString().trimmed();
            if (v == QLatin1String("A")) return S("Autorizada");
            if (v == QLatin1String("C")) return S("Cancelada");
            if (v == QLatin1String("I")) return S("Inutilizada");
            if (v == QLatin1String("R")) return S("Rejeitada");
            // Denied notes have a text here but no item in boxSituacao, so they are found only
            // with the situation left at Geral.
            if (v == QLatin1String("D")) return S("Denegada");
            return v.isEmpty() ? S("Não processada") : v;
        });
    ExibeComoData(tQry, {"emissao", "dtSaida", "dtStatus"});
    for (const char *m : {"totItens", "totNF"})
        if (TField *f = tQry.FindField(QString::fromLatin1(m))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char *m : {"pesoBruto", "pesoLiq"})
        if (TField *f = tQry.FindField(QString::fromLatin1(m))) f->SetDisplayFormat(QStringLiteral("#,##0.000"));
}

// ---- current row ---------------------------------------------------------------------------------

int TFormFisco_NfCon::codigoAtual() const
{
    const TField *f = tQry.FindField(QStringLiteral("codigo"));
    // Aviso does not return, so f cannot be null on the next line. Several handlers call this
    // method only as a guard and drop the result.
    if (!tQry.Active() || tQry.IsEmpty() || !f) Aviso(S("Registro não informado."));
    return f->AsInteger();
}

// Reads the row the cursor is on. A column that does not exist gives an empty text, just like an
// empty one, so a misspelt name causes no error.
QString TFormFisco_NfCon::campoAtual(const char *campo) const
{
    const TField *f = tQry.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

void TFormFisco_NfCon::refresca()
{
    // Does nothing before the first search, when there is no result to reload.
    if (tQry.Active()) refreshInterno();
}

bool TFormFisco_NfCon::popupOpPopup()
{
    // Stops with a message when no row is selected, before the model is looked at.
    codigoAtual();
    if (campoAtual("modelo") != QLatin1String("55")) {
        MsgAlerta(S("Disponível somente para documentos Modelo \"55\" (NF-e)."));
        return false;
    }
    // Decided at each opening, since it depends on the row: the correction letter is offered only
    // for closed notes.
    mCCe->setVisible(campoAtual("posicao") == QLatin1String("F"));
    return true;
}

void TFormFisco_NfCon::btnF5Click()
{
    // Runs before the entry form opens, here and in btnF6Click, as that form works with the items
    // being handed over.
    fisco_IniciaNfeItens();
    // wholesale with stock by location asks the stock to lower: the note
    // starts from a fresh sale document
    if (tConfig::MODATACADO() && tConfig::EST_QUANTLOC() &&
        tConfig::Liga(QStringLiteral("AtPedirEstoqueDeBaixa"))) {
        if (!novaVenda()) Aviso(S("Função indisponível neste momento."));
        novaVenda()();
    }
    // Only a new note starts without attachments; btnF6Click leaves CodAnexos as it is.
    CodAnexos.clear();
    // Code 0 stands for a new note, where btnF6Click passes the existing one.
    AbrirForm<TFormFisco_NfReg>(0, true);
}

void TFormFisco_NfCon::btnF6Click()
{
    // Taken first, so that without a selected row nothing is reset and no form opens.
    const int codigo = codigoAtual();
    fisco_IniciaNfeItens();
    AbrirForm<TFormFisco_NfReg>(codigo, true);
    refresca();
}

// Writes the note to a text file, sends that file and then issues the prepared payment slips. An
// authorised note is turned away before anything is written.
void TFormFisco_NfCon::GerarArquivoNFe1Click()
{
    const int codigo = codigoAtual();
    if (campoAtual("nfe_sit") == QLatin1String("A")) Aviso(S("NF-e já em uso."));
    if (!pergunta(S("Confirma geração do arquivo NF-e?"))) return;
    // Restores the flag and reloads the grid on every way out, exceptions included. It is declared
    // after the question, so a refusal reloads nothing. The reload is wrapped because an exception
    // leaving a destructor would end the program.
    struct Fim
    {
        TFormFisco_NfCon *f;
        ~Fim()
        {
            AmbienteNFe().ExibirDanfeAposEnvio = false;
            ExecutaProtegido([this] { f->refresca(); });
        }
    } fim{this};
    const QString arquivo = QDir(DiretorioTemp()).filePath(QStringLiteral("nfe.txt"));
    // The name is the same for each note. Removing the old file first lets the existence test
    // below tell whether this run wrote one.
    deleteFile2(arquivo);
    // This state is shared with btnGeraNfeArqGovClick, so the mode is set explicitly before
    // writing.
    NFeTxtEstado().GerarParaEmissorGoverno = false;
    GerarNFeTxt(codigo, arquivo);
    if (QFileInfo::exists(arquivo)) {
        AmbienteNFe().ExibirDanfeAposEnvio = true;
        EnviarNFe(codigo, arquivo, true);
        EmitirBoletosPreparados(false);
    }
}

void TFormFisco_NfCon::EmitirDANFE1Click()
{
    codigoAtual();
    ImprimirDanfeNFe(campoAtual("nfe_key"), true, false, false);
}

void TFormFisco_NfCon::brnEmitirDANFEsClick()
{
    codigoAtual();
    // Moves the grid's cursor through the whole result and leaves it at the end. The last argument
    // is true here and false for a single print.
    for (tQry.First(); !tQry.Eof(); tQry.Next()) ImprimirDanfeNFe(campoAtual("nfe_key"), true, false, true);
}

void TFormFisco_NfCon::CopiarChaveNFe1Click()
{
    codigoAtual();
    if (const TField *f = tQry.FindField(QStringLiteral("nfe_key"))) QApplication::clipboard()->setText(f->AsString());
}

void TFormFisco_NfCon::VerificarDisponibilidadedoServioNFe1Click()
{
    QString uf;
    // Cancelling the question and leaving it blank end the same way, with no request made.
    if (!InputQuery(S("Atenção"), S("Informe estado do serviço:"), uf) || uf.trimmed().isEmpty()) Aviso(S("Procedimento abortado."));
    StatusServicoNFe(uf.trimmed(), true);
}

void TFormFisco_NfCon::VerificarsituaodaNFe1Click()
{
    codigoAtual();
    {
        // The inner block ends the wait message before the grid is reloaded.
        MsgStatusEscopo fecha;
        MsgStatus(S("Aguarde, verificando situação da NF-e..."));
        ConsultaSituacaoNFe(campoAtual("nfe_key"), true);
    }
    refresca();
}

void TFormFisco_NfCon::mCCeClick()
{
    // The code becomes the form's Tag, from which it loads the note and its last letter.
    AbrirForm<TFormFisco_NfCCe>(codigoAtual());
}

void TFormFisco_NfCon::Inutilizao1Click()
{
    const int codigo = codigoAtual();
    if (!pergunta(S("Confirma inutilização da NF-e ?"))) return;
    InutilizaNFe(codigo, false);
    refresca();
}

void TFormFisco_NfCon::CancelarNFe1Click()
{
    codigoAtual();
    if (!pergunta(S("Confirma cancelamento da NF-e ?"))) return;
    // Key and protocol come from the selected row as last loaded, so they are passed on before
    // refresca replaces the result.
    CancelarNFe(campoAtual("nfe_key"), campoAtual("nfe_protId"));
    refresca();
}

// Chooses the way by model and key. Another model than 55 is cancelled locally, a 55 with a key is
// cancelled at the tax authority, and a 55 without a key has its number voided instead.
void TFormFisco_NfCon::mCancelClick()
{
    const int codigo = codigoAtual();
    if (campoAtual("posicao") == QLatin1String("C")) Aviso(S("Nota Fiscal já cancelada."));
    // Reloads whichever branch ran, and also when the user answers no or a service throws.
    struct Fim
    {
        TFormFisco_NfCon *f;
        ~Fim()
        {
            ExecutaProtegido([this] { f->refresca(); });
        }
    } fim{this};
    if (campoAtual("modelo") != QLatin1String("55")) {
        if (pergunta(S("Confirma cancelamento da Nota Fiscal?"))) CancelaNotaFiscal(codigo);
    } else if (!campoAtual("nfe_key").isEmpty()) {
        if (pergunta(S("O Registro de Nota Fiscal deve ser cancelado junto a SEFAZ.\nDeseja prosseguir?")))
            CancelarNFe(campoAtual("nfe_key"), campoAtual("nfe_protId"));
    } else if (pergunta(S("O Registro de Nota Fiscal deve ser inutilizado junto a SEFAZ.\nDeseja prosseguir?\n\n"
                          "Obs.: A operação não poderá ser desfeita."))) {
        InutilizaNFe(codigo, false);
    }
}

// Works in two passes: the first walks the result and collects the codes, the second voids them.
// Rejected notes are included along with those never processed.
void TFormFisco_NfCon::ToolButton8Click()
{
    codigoAtual();
    if (!pergunta(S("Este comando Inutiliza os registros de NF-e ainda não processados em consulta.\nDeseja continuar?"))) return;
    if (!(verificaInternet ? verificaInternet() : InternetDisponivel())) Aviso(S("Sem conexão com Internet."));
    // Ends the status message and reloads the grid however the batch ends, including when one
    // voiding throws halfway.
    struct Fim
    {
        TFormFisco_NfCon *f;
        ~Fim()
        {
            MsgStatus();
            ExecutaProtegido([this] { f->refresca(); });
        }
    } fim{this};
    MsgStatus(S("Aguarde..."));
    // the codes first: every voiding changes rows of the result
    QList<int> notas;
    const int n = tQry.RecordCount();
    int i = 0;
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        // Counts skipped rows too, so the progress runs up to the total.
        ++i;
        MsgStatus(S("Processando %1 de %2...").arg(i).arg(n));
        const QString sit = campoAtual("nfe_sit");
        // only NF-e numbers can be voided at the tax authority
        if (campoAtual("modelo") != QLatin1String("55")) continue;
        // Of five NF-e rows with A, R, blank, C and I, only the R and the blank one are collected.
        if (sit == QLatin1String("A") || sit == QLatin1String("D") || sit == QLatin1String("C") || sit == QLatin1String("I")) continue;
        notas << tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    }
    // The second argument is true for the batch; the single voidings in this form pass false.
    for (int codigo : notas) InutilizaNFe(codigo, true);
    MsgStatus(S("Finalizando..."));
}

void TFormFisco_NfCon::btnRegsClick()
{
    codigoAtual();
    // The bookkeeping function is installed from outside; it is checked once, before any note is
    // touched.
    if (!GanchosNf().EscriturarNFe) Aviso(S("Função indisponível neste momento."));
    MsgStatusEscopo fecha;
    for (; !tQry.Eof(); tQry.Next()) {
        // Either condition is enough: a row is skipped only when it is neither closed nor
        // authorised.
        if (campoAtual("posicao") != QLatin1String("F") && campoAtual("nfe_sit") != QLatin1String("A")) continue;
        const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
        MsgStatus(S("Processando Nota Fiscal ") + campoAtual("numeroNf") + S("..."));
        // One transaction per note, so the notes already finished stay written when a later one
        // fails.
        EmTransacao([&] {
            GanchosNf().EscriturarNFe(codigo);
        });
    }
}

void TFormFisco_NfCon::mDtSaidaClick()
{
    const int codigo = codigoAtual();
    // Read from the selected row and handed to the dialog together with the code, before anything
    // can reload the result.
    const QDateTime emissao = tQry.FieldByName(QStringLiteral("emissao")).AsDateTime();
    struct Fim
    {
        TFormFisco_NfCon *f;
        ~Fim()
        {
            ExecutaProtegido([this] { f->refresca(); });
        }
    } fim{this};
    // Declared after fim and therefore destroyed before it, so the dialog is gone when the grid
    // reloads. The reload happens whatever the dialog's answer was.
    TFormFisco_NfDtSaida d(this);
    d.SetTag(codigo);
    d.Emissao = emissao;
    d.exec();
}

void TFormFisco_NfCon::btnGeraNfeArqGovClick()
{
    const int codigo = codigoAtual();
    const QString arquivo = Dialogos::SelecionaArquivo(S("Geração Arquivo NFe (Software Governamental)"),
                                                       QStringLiteral("Arquivos (*.txt)"));
    // An empty name means the user closed the file dialog without choosing.
    if (arquivo.isEmpty()) return;
    if (!pergunta(S("Confirma geração arquivo NFe (Software Gonvernamental) ?"))) return;
    {
        // switched off again however the writer ends
        struct Desliga
        {
            ~Desliga() { NFeTxtEstado().GerarParaEmissorGoverno = false; }
        } desliga;
        // Set after the guard object exists, so the shared flag cannot stay on if GerarNFeTxt
        // throws.
        NFeTxtEstado().GerarParaEmissorGoverno = true;
        GerarNFeTxt(codigo, arquivo);
    }
    if (QFileInfo::exists(arquivo)) Alo(S("Arquivo gerado com sucesso."));
    else MsgAlerta(S("Não foi possível gerar a NF-e.\nFalha na geração do arquivo."));
}
