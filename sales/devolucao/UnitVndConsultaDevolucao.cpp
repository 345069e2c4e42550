/*
 * Lists goods returns by period, filter and collection state, and acts on the selected row. A
 * search turns the top panel's choices into parameters and SQL, and once the query opens its
 * columns get their labels, formats and display texts. The tools then read the current row: its
 * number, plus raw letter codes such as posicao and recolher that decide whether an action may go
 * ahead. The work itself is done by other units, and the handlers that change data refresh the
 * list afterwards. Two actions pass context through state shared outside the form: the NF-e
 * handoff globals, and the switches set while a return is shown.
 */
#include "sales/devolucao/UnitVndConsultaDevolucao.h"

#include "sales/devolucao/AcoesDevolucao.h"
#include "sales/devolucao/UnitDevolucaoCli.h"
#include "sales/documento/ConsultaDevolucoes.h"
#include "sales/documento/Devolucao.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "fiscal/nfe/Tributos.h"
#include "frame/config/Config.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>

TFormVndConsultaDevolucao::TFormVndConsultaDevolucao(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndConsultaDevolucao"));
    setWindowTitle(QStringLiteral("Devolução/Troca"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetExibeF5(true);
    SetExibeF6(true);
    SetCamposTotais(QStringLiteral("VALOR"));
    setMinimumSize(900, 480);
    QFrame *p = pnlTop();
    auto *lay = new QHBoxLayout(p);
    auto *rotData = NovoRotulo(p, "lblData", QStringLiteral("Data Inicial/Final:"));
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    rotData->setBuddy(edtDt1);
    // The order of the entries is relied on by position: boxFiltroClick, edtRespExit and
    // btnPesquisarClick test for 1, 2 and 3. A new entry belongs after these four, and those tests
    // must then be extended.
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número"), QStringLiteral("Cliente"),
                                           QStringLiteral("Mercadoria")});
    auto *rotFiltro = NovoRotulo(p, "lblFiltro", QStringLiteral("Filtro:"));
    rotFiltro->setBuddy(boxFiltro);
    lblResp = NovoRotulo(p, "lblResp");
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    edtResp->setMaximumWidth(80);
    lblResp->setBuddy(edtResp);
    edtNome = NovoPainel(p, "edtNome", 220);
    auto *rotRecolher = NovoRotulo(p, "lblRecolher", QStringLiteral("Recolhimento:"));
    // The index is cast directly to FiltroRecolhimento in btnPesquisarClick, so the entries must
    // stay in the order of that enum.
    boxRecolher = NovaLista(p, "boxRecolher", {QStringLiteral("Geral"), QStringLiteral("Sem recolhimento"),
                                               QStringLiteral("Pendente"), QStringLiteral("Fechado")});
    rotRecolher->setBuddy(boxRecolher);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    for (QWidget *w : std::initializer_list<QWidget *>{rotData, edtDt1, edtDt2, rotRecolher, boxRecolher, rotFiltro, boxFiltro,
                                                       lblResp, edtResp, edtNome, btnPesquisar})
        lay->addWidget(w);
    lay->addStretch();
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());

    // the result's tools, beside the base's navigation
    QWidget *nav = Controle("toolBar_Nav");
    ToolButton9 = NovoBotao(nav, "ToolButton9", QStringLiteral("Cliente/Vendedor"));
    ToolButton9->setToolTip(QStringLiteral("Alterar cliente ou vendedor da devolução."));
    btnNfe = NovoBotao(nav, "btnNfe", QStringLiteral("NF-e"));
    btnNfe->setToolTip(QStringLiteral("Geração NF-e (Nota Fiscal Eletrônica)."));
    btnF3 = NovoBotao(nav, "btnF3", QStringLiteral("F3 - Cancelar"));
    btnF3->setToolTip(QStringLiteral("F3 - Cancela Devolução"));
    ToolButton8 = NovoBotao(nav, "ToolButton8", QStringLiteral("Recolhimento"));
    ToolButton8->setToolTip(QStringLiteral("Atualizar status de Recolhimento"));
    auto *relat = new TBotaoMenu(QStringLiteral("Emitir"), nav);
    relat->setObjectName(QStringLiteral("btnRelat"));
    relat->setAutoDefault(false);
    btnRelat = relat;
    btnRelat->setToolTip(QStringLiteral("Emissão da devolução ou da guia de recolhimento."));
    for (QPushButton *b : {ToolButton9, btnNfe, btnF3, ToolButton8, btnRelat}) {
        // Without a focus policy, clicking a tool leaves the keyboard focus where it was, so it
        // does not by itself make edtResp lose focus and start its lookup.
        b->setFocusPolicy(Qt::NoFocus);
        nav->layout()->addWidget(b);
    }
    PopupPrn = new QMenu(this);
    PopupPrn->setObjectName(QStringLiteral("PopupPrn"));
    relat->SetMenu(PopupPrn);
    // Menu actions are connected directly rather than through AoClicarProtegido, so each one wraps
    // its handler in ExecutaProtegido itself.
    PopupPrn->addAction(QStringLiteral("Emissão"), this, [this] { ExecutaProtegido([this] { EmissaoClick(); }); })
        ->setObjectName(QStringLiteral("Emissao"));
    PopupPrn->addAction(QStringLiteral("Guia de Recolhimento"), this, [this] { ExecutaProtegido([this] { GuiaRecolhimentoClick(); }); })
        ->setObjectName(QStringLiteral("GuiadeRecolhimento"));

    // Colours every cell of a cancelled return red, whichever column is being painted. It reads
    // the raw value of the painted row, because the text shown for posicao is replaced in
    // tQryAfterOpen and would not equal "C". An invalid QColor means no special colour.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *c = ds.FindField(QStringLiteral("posicao"));
        if (c && ds.Bruto(linha, c->Index()).toString().trimmed() == QLatin1String("C")) return QColor(Qt::red);
        return QColor();
    });

    AoClicarProtegido(btnPesquisar, this, &TFormVndConsultaDevolucao::btnPesquisarClick);
    AoClicarProtegido(Controle<QPushButton>("btnF5"), this, &TFormVndConsultaDevolucao::btnF5Click);
    AoClicarProtegido(Controle<QPushButton>("btnF6"), this, &TFormVndConsultaDevolucao::btnF6Click);
    AoClicarProtegido(ToolButton9, this, &TFormVndConsultaDevolucao::ToolButton9Click);
    AoClicarProtegido(btnNfe, this, &TFormVndConsultaDevolucao::btnNfeClick);
    AoClicarProtegido(btnF3, this, &TFormVndConsultaDevolucao::btnF3Click);
    AoClicarProtegido(ToolButton8, this, &TFormVndConsultaDevolucao::ToolButton8Click);
    AoClicarProtegido(btnRelat, this, &TFormVndConsultaDevolucao::btnRelatClick);
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the click connections already made to this form before adding its own. btnPrintClick
    // calls the base version itself, so keeping an earlier connection to it would print twice.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, this, &TFormVndConsultaDevolucao::btnPrintClick);
    // Connected after both lists have been filled and selected, since adding the first entry to a
    // combo box already emits currentIndexChanged.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    connect(boxRecolher, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
}

void TFormVndConsultaDevolucao::FormShow()
{
    // The seller entry depends on configuration and is added on showing. The negative index
    // doubles as the "not added yet" mark, so showing the form again adds no duplicate. After the
    // four fixed entries it gets index 4.
    if (tConfig::UsaVendedor() && indiceVendedor_ < 0) {
        boxFiltro->addItem(QStringLiteral("Vendedor"));
        indiceVendedor_ = boxFiltro->count() - 1;
    }
    TFormConsultaModulos::FormShow();
    boxFiltro->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex emits nothing when the index is already 0, as on
    // the first showing.
    boxFiltroClick();
}

void TFormVndConsultaDevolucao::boxFiltroClick()
{
    const int i = boxFiltro->currentIndex();
    MostraCodigoDoFiltro(boxFiltro, lblResp, edtResp, i > 0, edtNome, i == 3 || (indiceVendedor_ >= 0 && i == indiceVendedor_));
    ajustaBtnPesq(btnPesquisar);
}

void TFormVndConsultaDevolucao::edtRespExit()
{
    const int i = boxFiltro->currentIndex();
    // "Nenhum" and "Número" (0 and 1) have no record to look up, and an empty code starts no
    // search.
    if (edtResp->text().trimmed().isEmpty() || i < 2) return;
    // Any index above 3 can only be the seller entry, so the last branch needs no test against
    // indiceVendedor_.
    const char *modelo = i == 2 ? "tPessoa" : i == 3 ? "tEstoque" : "tFunario";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    // r is never named again: it acts through its lifetime, so it must be declared before
    // SQL_Browser and live until that call returns. For the client filter it narrows the lookup to
    // clients that occur as resp in devoluc.
    RestricaoConsulta r(i == 2 ? QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT resp FROM devoluc ) ) ") : QString());
    SQL_Browser(*m, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, edtNome});
}

void TFormVndConsultaDevolucao::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // No return follows Aviso here or in the other handlers, so these checks rely on Aviso leaving
    // the function by an exception.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    ParametrosConsultaDevolucao p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    const int i = boxFiltro->currentIndex();
    // The index is translated instead of cast because the seller entry exists only in some
    // configurations. The test for indiceVendedor_ >= 0 keeps a combo without selection (index -1)
    // from matching a seller entry that was never added.
    p.filtro = i == 1   ? FiltroDevolucao::Numero
               : i == 2 ? FiltroDevolucao::Cliente
               : i == 3 ? FiltroDevolucao::Mercadoria
               : (indiceVendedor_ >= 0 && i == indiceVendedor_) ? FiltroDevolucao::Vendedor
                                                                 : FiltroDevolucao::Nenhum;
    // A chosen filter needs a code; the filter's own text serves as the field name in the message.
    if (p.filtro != FiltroDevolucao::Nenhum) VerificaEdits({edtResp}, {boxFiltro->currentText()});
    p.valor = StrToInt2(edtResp->text());
    // A combo without selection reports -1, which max turns into 0, "Geral". "Pendente", for
    // example, is index 2 and becomes the enum value 2.
    p.recolher = static_cast<FiltroRecolhimento>(std::max(0, boxRecolher->currentIndex()));
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    QList<QPair<QString, QVariant>> params;
    // Builds the SQL together with its parameter list, so both must reach ConsultaSQL from the
    // same call.
    const QString sql = SqlConsultaDevolucoes(p, params);
    ConsultaSQL(sql, true, params);
}

void TFormVndConsultaDevolucao::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The model's field settings come first, so that the labels, formats and visibility set below
    // have the last word.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tDevoluc"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"codigo", "Número"}, {"posicao", "Posição"}, {"emissao", "Emissão"}, {"refcia", "Referência"},
                        {"recolher", "Recolher"}, {"descacres", "Desc./Acrés."}, {"valor", "Valor"}, {"Usuario", "Usuário"},
                        {"NF", "Nota Fiscal"}, {"data_devoluc", "Data Status"}, {"COD_PRODUTO", "Cód. Mercadoria"}});
    FormataCampos(tQry, {"valor", "descacres"}, QStringLiteral("#,##0.00"));
    FormataCampos(tQry, {"emissao"}, QStringLiteral("dd/MM/yyyy"));
    FormataCampos(tQry, {"data_devoluc"}, QStringLiteral("dd/MM/yyyy hh:mm"));
    OcultaCampos(tQry, {"resp", "nvenda"});
    if (TField *f = tQry.FindField(QStringLiteral("Usuario"))) f->Propriedades().displayWidth = 15;
    for (const char *c : {"emissao", "descacres"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetVisible(true);
    // Changes only what the grid shows. The field's value stays the letter code, which
    // campo("posicao") compares with "C" and "F".
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText([](const TField &c) { return TextoPosicaoDevolucao(c.AsString().trimmed()); });
}

// Reads the current row. Trimming lets a blank-padded column still equal a one-letter code.
QString TFormVndConsultaDevolucao::campo(const char *nome) const
{
    return tQry.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

void TFormVndConsultaDevolucao::btnF5Click()
{
    AbrirForm<TFormDevolucaoCli>(0);
    if (EmResultado()) refreshInterno();
}

void TFormVndConsultaDevolucao::btnF6Click()
{
    const int n = CodigoDaLinha();
    if (n == 0) return;
    const bool semCupom = tConfig::dev_SemCupom();
    // Puts both global switches back when the function is left, also by an exception, so that the
    // next form opened does not inherit them. The configured value is saved above, before it is
    // overwritten.
    struct Volta
    {
        bool semCupom;
        ~Volta()
        {
            tConfig::SetDev_SemCupom(semCupom);
            TFormDevolucaoCli::IncluiVendaCancelada = false;
        }
    } volta{semCupom};
    // A return without a sale has nvenda below 1: 0 gives true, 152 gives false. The setting
    // follows the return being shown, not the shop's configuration, until AbrirForm returns.
    tConfig::SetDev_SemCupom(tQry.FieldByName(QStringLiteral("nvenda")).AsInteger() < 1);
    TFormDevolucaoCli::IncluiVendaCancelada = true;
    AbrirForm<TFormDevolucaoCli>(n);
}

void TFormVndConsultaDevolucao::ToolButton9Click()
{
    const int n = CodigoDaLinha();
    if (n == 0) return;
    AbrirAlteraCliVendorDevolucao(n);
    refreshInterno();
}

// Fills the global handoff that the fiscal form works from, so it has to run before that form
// opens. The item list is started anew before the items of this return are added.
void TFormVndConsultaDevolucao::PreparaNfeDevolucao(int devolucao, const QString &recolher, int cliente, const QString &descAcres)
{
    const QList<ItemNfeDevolucao> itens = ItensNfeDevolucao(devolucao, recolher);
    fisco_IniciaNfeItens();
    for (const ItemNfeDevolucao &i : itens)
        fisco_AddNfeItem(i.codprod, i.operacao, 0, i.quant, i.unitario, Currency(), Currency(), Currency());
    NfeNota.Operacao = QStringLiteral("E");
    NfeNota.Natureza = QStringLiteral("DEVOLUÇÃO DE CONSUMIDOR");
    NfeNota.CodPessoa = cliente;
    NfeNota.ObsContribuinte = QStringLiteral("Referente a(s) devolução(ões) nº ") + QString::number(devolucao) + u'.';
    ValorRateioPendente = StrToCurr2(descAcres);
    // Both globals are assigned each time, so nothing lingers from an earlier return: 12,50 leaves
    // an amount pending and sets the flag, 0,00 clears it.
    RateioPendente = !ValorRateioPendente.isZero();
}

void TFormVndConsultaDevolucao::btnNfeClick()
{
    const int n = CodigoDaLinha();
    if (n == 0) return;
    if (campo("posicao") == QLatin1String("C")) Aviso(QStringLiteral("Não é possível gerar NF-e de devolução cancelada."));
    fisco_ChecaNfVinculada(n, QStringLiteral("D"), true);
    // Refreshes the list however the function ends, including when the fiscal form is abandoned.
    // ExecutaProtegido is needed because an exception escaping a destructor would terminate the
    // program. Declared after the checks, so a refused request causes no refresh, and before f, so
    // the form is destroyed first.
    struct Atualiza
    {
        TFormVndConsultaDevolucao *f;
        ~Atualiza()
        {
            ExecutaProtegido([this] { f->refreshInterno(); });
        }
    } atualiza{this};
    PreparaNfeDevolucao(n, campo("recolher"), tQry.FieldByName(QStringLiteral("resp")).AsInteger(), campo("descacres"));
    TFormFisco_NfReg f(TFormPadrao::JanelaPrincipal());
    f.edtEmissao->SetData(QDate::currentDate());
    f.edtDtSaida->SetData(QDate::currentDate());
    f.incReferencia(n, QStringLiteral("D"));
    f.SetTag(0);
    Dialogos::Executa(f);
}

void TFormVndConsultaDevolucao::btnF3Click()
{
    const int n = CodigoDaLinha();
    if (!EmResultado() || n == 0) return;
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    // Only a return whose raw position is "F" may go on to the cancellation.
    if (campo("posicao") != QLatin1String("F"))
        Aviso(QStringLiteral("Cancelamento disponível para devolução em posição \"Fechado\"."));
    CancelaDevolucaoFechada(n);
    refreshInterno();
}

void TFormVndConsultaDevolucao::ToolButton8Click()
{
    const int n = CodigoDaLinha();
    if (n == 0) return;
    // Only "P" can be confirmed, and the step is final. The question mentions the stock movement
    // only when the configuration holds back the stock of items to be collected.
    if (campo("recolher") != QLatin1String("P")) Aviso(QStringLiteral("Atualização disponível apenas para posição \"Pendente\"."));
    QString texto = QStringLiteral("Deseja confirmar o status de recolhimento?\nObs.: Operação não poderá ser desfeita.");
    if (tConfig::Dev_ItensRecolherNaoMovEst()) texto += QStringLiteral(" O saldo dos itens recolhidos serão movimentados.");
    if (!pergunta(texto)) return;
    // Declared before the waiting message is shown, so the message is removed even if the update
    // fails. It goes away before the refresh, which is protected for the same reason as in
    // btnNfeClick.
    struct Depois
    {
        TFormVndConsultaDevolucao *f;
        ~Depois()
        {
            MsgStatus();
            ExecutaProtegido([this] { f->refreshInterno(); });
        }
    } depois{this};
    MsgStatus(QStringLiteral("Aguarde..."));
    FinalizaRecolhimentoDevolucao(n);
}

void TFormVndConsultaDevolucao::btnRelatClick()
{
    if (CodigoDaLinha() == 0) return;
    // popup returns at once, so the menu handlers fetch the row's number again instead of
    // receiving it from here.
    PopupPrn->popup(QCursor::pos());
}

void TFormVndConsultaDevolucao::EmissaoClick()
{
    if (const int n = CodigoDaLinha()) TFormDevolucaoCli::relat(n);
}

void TFormVndConsultaDevolucao::GuiaRecolhimentoClick()
{
    const int n = CodigoDaLinha();
    if (n == 0) return;
    // "N" means the return has nothing to collect; with other values the slip is printed, whether
    // collection is pending or closed.
    if (campo("recolher") == QLatin1String("N")) Aviso(QStringLiteral("Não há itens para recolhimento."));
    ImprimeGuiaRecolhimento(n);
}

void TFormVndConsultaDevolucao::btnPrintClick()
{
    // The title must be set before the base prints. It is composed from the controls at this
    // moment, with the filter, code and name on a second line.
    SetTituloRelatorio(QStringLiteral("Devolução/Troca entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                       QStringLiteral("\nFiltro:  ") + boxFiltro->currentText() + QStringLiteral("  ") + edtResp->text() +
                       u' ' + edtNome->text().trimmed());
    TFormConsultaModulos::btnPrintClick();
}
