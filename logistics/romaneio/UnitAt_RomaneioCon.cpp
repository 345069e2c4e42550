/*
 * Searches load lists by date, position and an optional filter, and starts the actions on the
 * selected row. btnPesquisarClick validates the fields, keeps a copy of the filter and opens the
 * query; tQryAfterOpen then dresses the columns. The row actions begin with codigoSelecionado,
 * which stops them when no result is open. Closing, transfer and cancelling also require the
 * stored position to be "A". Throughout, the code relies on Aviso not returning to its caller.
 */
#include "logistics/romaneio/UnitAt_RomaneioCon.h"

#include "sales/documento/NomesCadastro.h"

#include "logistics/documento/FechamentoManifesto.h"
#include "logistics/romaneio/AberturaRomaneio.h"
#include "logistics/romaneio/UnitAt_RomaneioEmissao.h"
#include "logistics/romaneio/UnitAt_RomaneioEncerramento.h"
#include "logistics/romaneio/UnitAt_RomaneioFeDurlo.h"
#include "logistics/romaneio/UnitAt_RomaneioLancto.h"
#include "logistics/romaneio/UnitAt_RomaneioResumoCarga.h"

#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"
#include "sales/pedidos/ImpressaoAtacado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <memory>

TFormAt_RomaneioCon::TFormAt_RomaneioCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioCon"));
    setWindowTitle(QStringLiteral("Romaneios de Entrega"));
    tQry.CampoChave = QStringLiteral("codrom");
    SetExibeF5(true);
    SetExibeF6(true);
    SetCamposTotais(QStringLiteral("VALOR"));
    SetCamposOcultos(QStringLiteral("USUARIO;DTSTATUS"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), p), 0, 0);
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    g->addWidget(edtDt1, 0, 1);
    g->addWidget(edtDt2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Posição:"), p), 0, 3);
    // The chosen text itself, not its index, goes into the search filter as the position, so
    // rewording an entry changes what rom_SqlConsulta receives.
    boxPosicao = NovaLista(p, "boxPosicao", {QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    g->addWidget(boxPosicao, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 0, 5);
    // The index is cast straight to FiltroRomaneios::Tipo and compared with its constants, so the
    // entries must keep the order of that enumeration.
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número"), QStringLiteral("Rota"), QStringLiteral("Transportadora")});
    g->addWidget(boxFiltro, 0, 6);
    lblFiltro = NovoRotulo(p, "lblFiltro");
    g->addWidget(lblFiltro, 1, 0);
    edtFiltro = NovoEdit(p, "edtFiltro");
    // Accepts digits only, six at most, so 999999 is the largest code that can be typed.
    edtFiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtFiltro));
    g->addWidget(edtFiltro, 1, 1);
    edtNomeFiltro = NovoRotulo(p, "edtNomeFiltro");
    edtNomeFiltro->setFrameShape(QFrame::Panel);
    edtNomeFiltro->setFrameShadow(QFrame::Sunken);
    g->addWidget(edtNomeFiltro, 1, 2, 1, 4);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 1, 6);

    // The toolbar comes from the base form and is found by its object name; the buttons made below
    // are appended to its layout.
    QLayout *nav = Controle(QStringLiteral("toolBar_Nav"))->layout();
    auto botao = [&](const char *nome, const QString &texto, const QString &dica) {
        return NovoBotaoDeBarra(this, nav, nome, texto, dica);
    };
    btnOpRelat = botao("btnOpRelat", QStringLiteral("Emitir"), QStringLiteral("Emite o romaneio selecionado."));
    btnFechto = botao("btnFechto", QStringLiteral("Fechamento"), QStringLiteral("Fechamento do Romaneio selecionado."));
    btnRelatFechto = botao("btnRelatFechto", QStringLiteral("Relat. Fechamento"), QStringLiteral("Relatório de fechamento do romaneio selecionado."));
    btnAddOutroRomaneio = botao("btnAddOutroRomaneio", QStringLiteral("Transferir"), QStringLiteral("Transferir pedidos para outro romaneio."));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    popupEmissao = new QMenu(this);
    popupEmissao->setObjectName(QStringLiteral("popupEmissao"));
    using F = TFormAt_RomaneioCon;
    NovosItensDeMenu(popupEmissao, {{"mEmissao", "Emissão", [this] { btnEmitClick(); }},
                                    {"mResumoCarga", "Resumo de Carga", [this] { btnResumoCargaClick(); }},
                                    {"mMapaEntrega", "Mapa de Entrega", [this] { btnMapaEntregaClick(); }}});
    btnOpRelat->setMenu(popupEmissao);

    AoClicarProtegido(btnPesquisar, this, &F::btnPesquisarClick);
    AoClicarProtegido(btnFechto, this, &F::btnFechtoClick);
    AoClicarProtegido(btnRelatFechto, this, &F::mRelatFechtoClick);
    AoClicarProtegido(btnAddOutroRomaneio, this, &F::btnAddOutroRomaneioClick);
    AoClicarProtegido(btnCancelar, this, &F::btnCancelarClick);
    // The F5 and F6 buttons also belong to the base form, so they are looked up by name and
    // connected only if found.
    if (auto *f5 = Controle<QPushButton>(QStringLiteral("btnF5"))) AoClicarProtegido(f5, this, &F::btnF5Click);
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) AoClicarProtegido(f6, this, &F::btnF6Click);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtFiltro, [this] { edtFiltroExit(); });

    // the consignment-based closing and its report replace the plain closing
    btnRelatFechto->setVisible(LeConfig(QStringLiteral("AtFechtoDurlo")).trimmed().toUpper() == QLatin1String("TRUE"));

    Timer1 = NovaAtualizacaoAutomatica(this, "Timer1", [this] { Timer1Timer(); });

    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    // Sets the initial state of the code fields by hand, since the signal is sent only when the
    // index changes.
    boxFiltroClick();
}

void TFormAt_RomaneioCon::Timer1Timer() { AtualizaResultadoAberto(this); }

// The code field appears for every filter except Nenhum. The name beside it appears just for Rota
// and Transportadora, because Número has no record name to look up.
void TFormAt_RomaneioCon::boxFiltroClick()
{
    const int f = boxFiltro->currentIndex();
    MostraCodigoDoFiltro(boxFiltro, lblFiltro, edtFiltro, f != FiltroRomaneios::Nenhum, edtNomeFiltro,
                         f == FiltroRomaneios::Rota || f == FiltroRomaneios::Transportadora);
}

void TFormAt_RomaneioCon::edtFiltroExit()
{
    // Emptied before anything else, so that an emptied code or a failed lookup does not leave the
    // previous record's name showing.
    edtNomeFiltro->clear();
    if (edtFiltro->text().trimmed().isEmpty()) return;
    const int codigo = StrToInt2(edtFiltro->text());
    std::optional<QString> nome;
    switch (boxFiltro->currentIndex()) {
    case FiltroRomaneios::Rota: nome = ve_CampoDoCadastro(QStringLiteral("at_rota"), codigo); break;
    case FiltroRomaneios::Transportadora:
        // The extra condition accepts only carriers already used on some load list; a registered
        // person who never appears in at_rneio.transport is reported as not found.
        nome = ve_CampoDoCadastro(QStringLiteral("cliente"), codigo, QStringLiteral("nome"),
                                  QStringLiteral(" AND codigo IN (SELECT transport FROM at_rneio)"));
        break;
    default: return;
    }
    // The Aviso has to end the method here: the line after this block dereferences nome, which
    // would be empty.
    if (!nome) {
        edtFiltro->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    edtNomeFiltro->setText(*nome);
}

// Copies the controls as they stand at the moment of the call; btnPesquisarClick stores the result
// as the filter of the search.
FiltroRomaneios TFormAt_RomaneioCon::Filtro() const
{
    FiltroRomaneios f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.posicao = boxPosicao->currentText();
    f.tipo = FiltroRomaneios::Tipo(boxFiltro->currentIndex());
    f.codigo = StrToInt2(edtFiltro->text());
    return f;
}

void TFormAt_RomaneioCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // The code is required only while its field is shown, that is, when a filter other than Nenhum
    // is selected. isHidden() tells whether the field itself was hidden, regardless of its window.
    if (!edtFiltro->isHidden()) VerificaEdits({edtFiltro}, {boxFiltro->currentText()});
    // Equal dates pass, which gives a one-day search; that is also what the constructor's defaults
    // produce.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Covers a search started before the name was filled in, for example by a shortcut that does
    // not move the focus. An unknown code then stops the search.
    if (!edtNomeFiltro->isHidden() && edtNomeFiltro->text().isEmpty()) edtFiltroExit();
    ParametrosSql p;
    // Kept as a member because Resumo de Carga later receives this copy instead of reading the
    // controls again.
    filtroPesquisado_ = Filtro();
    // rom_SqlConsulta also fills p, so the text and its parameters belong together and both go to
    // ConsultaSQL.
    const QString sql = rom_SqlConsulta(filtroPesquisado_, p);
    SetTituloRelatorio(QStringLiteral("Romaneios de Entrega entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                       QStringLiteral("\nPosição: ") + boxPosicao->currentText() + QStringLiteral(" - Rota: ") + edtFiltro->text() +
                       QStringLiteral(".") + edtNomeFiltro->text());
    ConsultaSQL(sql, true, p);
}

void TFormAt_RomaneioCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codrom", "Código"}, {"emissao", "Emissão"}, {"posrom", "Posição"}, {"valor", "Valor"},
                        {"transportadora", "Transportadora"}, {"nomerota", "Rota"}, {"obs", "Observação"},
                        {"dtstatus", "Dt. Status"}, {"usuario", "Usuário"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("###,###,##0.00"));
    // Changes just the displayed text; the field's value stays the stored letter.
    // posicaoSelecionada depends on this, as its callers compare that value with "A".
    if (TField *c = tQry.FindField(QStringLiteral("posrom")))
        c->SetOnGetText([](const TField &f) { return rom_TextoPosicao(f.AsString().trimmed()); });
}

// Acts as the guard for the row actions: without an open, non-empty result Aviso interrupts the
// caller, so code after this call can count on a current row. The const_cast is needed because
// FieldByName is not const.
int TFormAt_RomaneioCon::codigoSelecionado() const
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Selecione pelo menos uma venda da lista."));
    return const_cast<TQuery &>(tQry).FieldByName(QStringLiteral("codrom")).AsInteger();
}

// Has no check of its own for an open result. Call codigoSelecionado first, as the closing,
// transfer and cancel handlers do.
QString TFormAt_RomaneioCon::posicaoSelecionada() const
{
    return const_cast<TQuery &>(tQry).FieldByName(QStringLiteral("posrom")).AsString().trimmed();
}

void TFormAt_RomaneioCon::btnF5Click()
{
    AbrirFormDe<TFormAt_RomaneioLancto>(this, 0);
    // A new load list can be entered before any search was made, so the refresh depends on a
    // result being shown. btnF6Click needs no such test, since it starts from a selected row.
    if (EmResultado()) refreshInterno(true);
}

void TFormAt_RomaneioCon::btnF6Click()
{
    const int codigo = codigoSelecionado();
    AbrirFormDe<TFormAt_RomaneioLancto>(this, codigo);
    refreshInterno(true);
}

void TFormAt_RomaneioCon::btnEmitClick()
{
    const int codigo = codigoSelecionado();
    AbrirFormDe<TFormAt_RomaneioEmissao>(this, codigo);
}

void TFormAt_RomaneioCon::btnResumoCargaClick()
{
    const int codigo = codigoSelecionado();
    QString descricao = QStringLiteral(" Período entre: ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() + QStringLiteral(" - ") +
                        QStringLiteral(" Posição: ") + boxPosicao->currentText();
    if (boxFiltro->currentIndex() != FiltroRomaneios::Nenhum)
        descricao += QStringLiteral(" - ") + boxFiltro->currentText() + QStringLiteral(": ") + edtFiltro->text() + QStringLiteral(" ") +
                     edtNomeFiltro->text();
    // The dialog is built by hand because the filter and its description must be set before it
    // runs, besides the load list's code. The unique_ptr destroys it when the block ends.
    ExecutaProtegido([&] {
        auto f = std::make_unique<TFormAt_RomaneioResumoCarga>(this);
        f->SetTag(codigo);
        f->Filtro = filtroPesquisado_;
        f->DescricaoFiltro = descricao;
        Dialogos::Executa(*f);
    });
}

void TFormAt_RomaneioCon::btnMapaEntregaClick()
{
    const int codigo = codigoSelecionado();
    // Created before the message is shown, so that its destructor runs however the method ends,
    // including when printing throws.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    ImprimirMapaEntrega(codigo);
}

void TFormAt_RomaneioCon::btnFechtoClick()
{
    const int codigo = codigoSelecionado();
    if (posicaoSelecionada() != QLatin1String("A")) Aviso(QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    // the consignment-based closing goes with its report button
    if (!btnRelatFechto->isHidden()) AbrirFormDe<TFormAt_RomaneioFeDurlo>(this, codigo);
    else AbrirFormDe<TFormAt_RomaneioEncerramento>(this, codigo);
    refreshInterno(true);
}

void TFormAt_RomaneioCon::mRelatFechtoClick() { relatFechtoDurlo(codigoSelecionado()); }

// Opens the closing report's rows into a local query, adds up vefetiv for the title and passes the
// same query on to SQL_Totaliza. The sum is made in Currency, so rows of 10.50 and 4.25 give
// exactly 14.75.
void TFormAt_RomaneioCon::relatFechtoDurlo(int romaneio)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery q;
    fman_AbreRelatorio(romaneio, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    Currency total;
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(QStringLiteral("vefetiv")).AsCurrency();
    // The loop above leaves the cursor past the last row, so it is moved back before the query is
    // handed on.
    q.First();
    RotulaCampos(q, {{"codprod", "Código"}, {"nome", "Descrição"}, {"consig", "Consignado"}, {"manifesto", "Manifesto"},
                     {"efetivado", "Efetivado"}, {"devoluc", "Devolvido"}, {"incluso", "Incluído"}, {"retorno", "Retorno"}});
    FormataCampos(q, {"consig", "manifesto", "efetivado", "devoluc", "incluso", "retorno"}, QStringLiteral("###,##0.###"));
    SQL_Totaliza(fman_TituloRelatorio(romaneio) + QStringLiteral("\n** Total Efetivado: R$ ") + CurrToStr2(total) + QStringLiteral(" **"), q,
                 QStringLiteral("CONSIG;MANIFESTO;EFETIVADO;DEVOLUC;INCLUSO;RETORNO"), QString(), QStringLiteral("VEFETIV"));
}

void TFormAt_RomaneioCon::btnAddOutroRomaneioClick()
{
    const int codigo = codigoSelecionado();
    if (posicaoSelecionada() != QLatin1String("A")) Aviso(QStringLiteral("Função disponível apenas para romaneios Abertos."));
    // the result is not refreshed here: the timer does within 15 seconds
    TransferePedidosDoRomaneio(codigo);
}

void TFormAt_RomaneioCon::btnCancelarClick()
{
    // The selection is checked first, then the position, and the question comes last, so the user
    // is asked only about a load list that can be cancelled. Answering no leaves it unchanged.
    const int codigo = codigoSelecionado();
    if (posicaoSelecionada() != QLatin1String("A")) Aviso(QStringLiteral("Cancelamento disponível para romaneio em posição Aberto."));
    if (!pergunta(QStringLiteral("Confirma cancelamento do Romaneio?"))) return;
    {
        // The inner block ends the status scope before refreshInterno starts, and also if
        // rom_Cancela throws, in which case the refresh is skipped.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde..."));
        rom_Cancela(codigo);
    }
    refreshInterno(true);
}
