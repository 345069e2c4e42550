#include "purchasing/consulta/UnitCompraRecebimentoCon.h"

#include "purchasing/documento/ConsultaCompras.h"
#include "purchasing/documento/Recebimento.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "stock/motivos/InfoMotivo.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

enum Filtro { fNenhum, fNota, fPedido, fFornecedor, fValores, fMercadoria };

TFormCompraRecebimentoCon::Telas &telas()
{
    static TFormCompraRecebimentoCon::Telas t;
    return t;
}

void indisponivel() { Aviso(QStringLiteral("Função indisponível neste momento.")); }

}  // namespace

void TFormCompraRecebimentoCon::SetTelas(const Telas &t) { telas() = t; }

TFormCompraRecebimentoCon::TFormCompraRecebimentoCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimentoCon"));
    setWindowTitle(QStringLiteral("Recebimento de Compras"));
    SetTabelaCores(QStringLiteral("COMPRA"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    boxPosicao = NovaLista(p, "boxPosicao",
                           {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Pré-Lançada"),
                            QStringLiteral("Cancelada")});
    boxTipoData = NovaLista(p, "boxTipoData", {QStringLiteral("Dt.Entrada"), QStringLiteral("Emissão"), QStringLiteral("Status")});
    boxTipoDoc = NovaLista(p, "boxTipoDoc",
                           {QStringLiteral("Geral"), QStringLiteral("01 - Nota Fiscal"), QStringLiteral("1B - Nota Fiscal Avulsa"),
                            QStringLiteral("04 - Nota Fiscal Produtor"), QStringLiteral("06 - Energia Elétrica"),
                            QStringLiteral("22 - Telecomunicação"), QStringLiteral("55 - NF-e"), QStringLiteral("99 - Outros")});
    boxFormaPagto = NovaLista(p, "boxFormaPagto",
                              {QStringLiteral("Geral"), QStringLiteral("À Vista"), QStringLiteral("A Prazo"), QStringLiteral("Bonificação")});
    boxFiltro = NovaLista(p, "boxFiltro",
                          {QStringLiteral("Nenhum"), QStringLiteral("Nº Nota"), QStringLiteral("Nº Pedido"), QStringLiteral("Fornecedor"),
                           QStringLiteral("Faixa de Valores"), QStringLiteral("Mercadoria")});
    NovoPeriodo(p, edtDataIni, "edtDataIni", edtDataFim, "edtDataFim");
    edtFiltro = NovoEditDigitos(p, "edtFiltro", 9);
    lblFiltro = NovoRotulo(p, "lblFiltro");
    lblNomeFiltro = NovoPainel(p, "lblNomeFiltro");
    edtValor1 = NovoEditNum(p, "edtValor1", 2);
    edtValor2 = NovoEditNum(p, "edtValor2", 2);
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Posição:"), {boxPosicao}}, {QStringLiteral("Período Data Inicial/Final:"), {edtDataIni, edtDataFim}},
                           {QStringLiteral("Tipo de Data:"), {boxTipoData}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Tipo Documento:"), {boxTipoDoc}}, {QStringLiteral("Forma de Pagto.:"), {boxFormaPagto}}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Filtro:"), {boxFiltro, lblFiltro, edtFiltro, lblNomeFiltro, edtValor1, edtValor2, btnPesquisar}}});
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtFiltro, [this] { edtFiltroExit(); });
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });

    // the result's actions, in the options menu (F11)
    QMenu *menu = NovoMenuDeOpcoes(
        this, {{"mEmit", "Emite a nota fiscal selecionada.", [this] { mEmitClick(); }},
               {"ToolButton6", "Listagem para Conferência", [this] { ToolButton6Click(); }},
               {"btnVincularFrete", "Vincular Nota Fiscal de Frete", [this] { btnVincularFreteClick(); }},
               {"btnPrecific", "Precificação", [this] { btnPrecificClick(); }},
               {"itemCopiarChave", "Copiar Chave NFe", [this] { itemCopiarChaveClick(); }},
               {"itemGerarDANFe", "Gerar DANFE", [this] { itemGerarDANFeClick(); }},
               {"btnRege", "Atualiza os Registros de Entrada das notas disponíveis na consulta.", [this] { btnRegeClick(); }},
               {"mAcertoFisco", "Ajuste Fiscal", [this] { mAcertoFiscoClick(); }},
               {"btnLanctoPagar", "Lançamento de contas a pagar.", [this] { btnLanctoPagarClick(); }},
               {"btnVisualizaRegE", "Visualizar Registro de Entrada.", [this] { btnVisualizaRegEClick(); }},
               {"btnCancelar", "Cancelar", [this] { btnCancelarClick(); }},
               {"Imprimir1", "Imprimir", [this] { Imprimir1Click(); }}});
    // the items with a different cost, of every receipt listed or of the selected one
    auto *custoDif = menu->addMenu(QStringLiteral("Relatório de itens com custo diferente."));
    custoDif->setObjectName(QStringLiteral("popupCustoDif"));
    custoDif->menuAction()->setObjectName(QStringLiteral("btnRelatCustoDif"));
    NovosItensDeMenu(custoDif, {{"mTodas", "Todas as notas.", [this] { mTodasClick(); }},
                                {"mSelecionada", "Nota selecionada.", [this] { mSelecionadaClick(); }}});
    boxFiltroClick();
    PeriodoDoMes(edtDataIni, edtDataFim);
}

void TFormCompraRecebimentoCon::boxFiltroClick()
{
    const int f = boxFiltro->currentIndex();
    edtFiltro->clear();
    lblNomeFiltro->clear();
    lblFiltro->setText(boxFiltro->currentText() + u':');
    edtFiltro->setVisible(f == fNota || f == fPedido || f == fFornecedor || f == fMercadoria);
    lblNomeFiltro->setVisible(f == fFornecedor || f == fMercadoria);
    edtValor1->setVisible(f == fValores);
    edtValor2->setVisible(f == fValores);
    lblFiltro->setVisible(f != fNenhum);
    if (auto *menu = findChild<QMenu *>(QStringLiteral("popupOp")))
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String("btnRege"))
                a->setVisible(SessaoAtual().codUsuario == 1 || AcessoPermitido(QStringLiteral("nAcessoRegistrosFiscais")));
}

void TFormCompraRecebimentoCon::edtFiltroExit()
{
    const int f = boxFiltro->currentIndex();
    const int codigo = edtFiltro->text().trimmed().toInt();
    if ((f != fFornecedor && f != fMercadoria) || codigo <= 0) return;
    MostraNomeDoCodigo(lblNomeFiltro,
                       f == fFornecedor ? QStringLiteral("SELECT c.nome FROM cliente c WHERE c.codigo = :c AND EXISTS (SELECT 1 FROM "
                                                         "compra k WHERE k.fornec = c.codigo)")
                                        : QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"),
                       codigo);
}

void TFormCompraRecebimentoCon::btnPesquisarClick()
{
    if (edtFiltro->isVisible()) VerificaEdits({edtFiltro}, {QStringLiteral("Código")});
    VerificaEdits({edtDataIni, edtDataFim}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    tFiltroCompras f;
    f.posicao = boxPosicao->currentIndex();
    f.tipoData = boxTipoData->currentIndex();
    f.inicio = edtDataIni->Data();
    f.fim = edtDataFim->Data();
    f.modelo = boxTipoDoc->currentIndex() > 0 ? boxTipoDoc->currentText().left(2) : QString();
    f.pagamento = boxFormaPagto->currentIndex();
    f.filtro = boxFiltro->currentIndex();
    f.valor = edtFiltro->text().trimmed().toLongLong();
    f.valorInicial = edtValor1->Valor();
    f.valorFinal = edtValor2->Valor();
    ParametrosSql p;
    const QString sql = SqlConsultaCompras(f, p);
    ConsultaSQL(sql, true, p);
    // the filter's value, its name and the range, as far as they are shown
    QString filtro = boxFiltro->currentText();
    if (edtFiltro->isVisibleTo(this)) filtro += QStringLiteral(" - ") + edtFiltro->text().trimmed();
    if (lblNomeFiltro->isVisibleTo(this)) filtro += QStringLiteral(" - ") + lblNomeFiltro->text().trimmed();
    if (edtValor1->isVisibleTo(this))
        filtro += QStringLiteral(" - ") + CurrToStr2(f.valorInicial) + QStringLiteral(" a ") + CurrToStr2(f.valorFinal);
    SetTituloRelatorio(QStringLiteral("Recebimento de Compras entre %1 e %2 Ordenado por %3\r\nPosição: %4 :: Tipo Documento: %5\r\nFiltro: %6")
                           .arg(f.inicio.toString(QStringLiteral("dd/MM/yyyy")), f.fim.toString(QStringLiteral("dd/MM/yyyy")),
                                boxTipoData->currentText(), boxPosicao->currentText(), boxTipoDoc->currentText(), filtro));
    SetCamposTotais(QStringLiteral("DESCONTO;BASEICMS;VALORICMS;BASESUBST;VALORSUBST;SEGURO;OUTROS;IPI;VALOR;VALORTOT"));
}

void TFormCompraRecebimentoCon::Imprimir1Click()
{
    if (CompraSelecionada() == 0) return;
    QString filtro = boxFiltro->currentText();
    if (edtFiltro->isVisibleTo(this)) filtro += QStringLiteral("  ") + edtFiltro->text().trimmed();
    if (lblNomeFiltro->isVisibleTo(this)) filtro += QStringLiteral("  ") + lblNomeFiltro->text().trimmed();
    Imprime(QStringLiteral("Recebimento de Compras entre %1 a %2 - Posição %3\rTipo Doc.:  %4 :: Filtro:  %5")
                .arg(edtDataIni->Data().toString(QStringLiteral("dd/MM/yyyy")), edtDataFim->Data().toString(QStringLiteral("dd/MM/yyyy")),
                     boxPosicao->currentText(), boxTipoDoc->currentText(), filtro),
            tQry, QStringLiteral("VALORTOT"), QString(),
            QStringLiteral("codPk;DTSTATUS;UserPrecific;DtPrecific;Operador;emissao;dtEntrada"));
}

void TFormCompraRecebimentoCon::btnRelatCustoDifClick()
{
    if (CompraSelecionada() == 0) return;
    if (auto *m = findChild<QMenu *>(QStringLiteral("popupCustoDif"))) m->popup(QCursor::pos());
}

void TFormCompraRecebimentoCon::mTodasClick()
{
    if (CompraSelecionada() == 0) return;
    QList<int> codigos;
    {
        MsgStatusEscopo fecha(QStringLiteral("Aguarde Processando..."));
        const int atual = tQry.RecNo();
        for (tQry.First(); !tQry.Eof(); tQry.Next()) codigos << tQry.FieldByName(QStringLiteral("codPk")).AsInteger();
        tQry.SetRecNo(atual);
    }
    processaRelatItensCustoDif(codigos);
}

void TFormCompraRecebimentoCon::mSelecionadaClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    processaRelatItensCustoDif({c});
}

void TFormCompraRecebimentoCon::processaRelatItensCustoDif(const QList<int> &compras) { ImprimirItensCustoDiferente(compras); }

void TFormCompraRecebimentoCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (auto *menu = findChild<QMenu *>(QStringLiteral("popupOp")))
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String("btnRelatCustoDif")) a->setVisible(tConfig::Liga(QStringLiteral("Compra_OpAtuCusto")));
    struct Rotulo
    {
        const char *campo;
        const char *rotulo;
    };
    const Rotulo rotulos[] = {{"codPk", "Código"},
                              {"numero", "Número"},
                              {"especie", "Espécie"},
                              {"posdoc", "Posição"},
                              {"emissao", "Emissão"},
                              {"dtentrada", "Dt.Entrada"},
                              {"estoque", "Estoque"},
                              {"npedido", "Nº Pedido"},
                              {"cpfcnpj", "CPF/CNPJ"},
                              {"fornecedor", "Fornecedor"},
                              {"valor", "Vl. Itens"},
                              {"desconto", "Desconto"},
                              {"baseicms", "Base ICMS"},
                              {"valoricms", "Valor ICMS"},
                              {"basesubst", "Base Subst."},
                              {"valorsubst", "Valor Subst."},
                              {"seguro", "Seguro"},
                              {"outros", "Outros"},
                              {"ipi", "IPI"},
                              {"valortot", "Total Nota"},
                              {"precificuser", "Cód.Usuário Precif."},
                              {"operador", "Operador"},
                              {"dtstatus", "Dt.Status"},
                              {"userprecific", "Precificado Por"},
                              {"dtprecific", "Dt.Precificação"},
                              {"pagto", "Pagamento"},
                              {"chavenfe", "Chave NF-e"},
                              {"fc_regfrete", "Reg. Frete"},
                              {"fretec", "Frete Con."},
                              {"freten", "Frete Nota"},
                              {"pis", "PIS"},
                              {"cofins", "COFINS"},
                              {"valorfcp", "Valor FCP ST"}};
    for (const Rotulo &r : rotulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(r.campo))) c->SetDisplayLabel(QString::fromUtf8(r.rotulo));
    for (const char *oculto : {"refcia", "socnpj", "fornec"})
        if (TField *c = tQry.FindField(QString::fromLatin1(oculto))) c->SetVisible(false);
    if (TField *c = tQry.FindField(QStringLiteral("codPk"))) c->SetVisible(SessaoAtual().codUsuario == 1);
    // the codes as the receipt form words them
    const std::pair<const char *, TextoCampo> textos[] = {
        {"posdoc", [](const TField &f) { return TextoPosicaoCompra(f.AsString().trimmed()); }},
        {"estoque", TextoLadoEstoque()},
        {"pagto", TextoDeCodigos({{QStringLiteral("V"), QStringLiteral("Vista")}, {QStringLiteral("P"), QStringLiteral("Prazo")},
                                  {QStringLiteral("B"), QStringLiteral("Bonificado")}})}};
    for (const auto &[campo, texto] : textos)
        if (TField *c = tQry.FindField(QString::fromLatin1(campo))) c->SetOnGetText(texto);
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const QString p = ds.FieldByName(QStringLiteral("posdoc")).AsString().trimmed();
        if (p == QLatin1String("C")) return QColor(Qt::red);
        if (p == QLatin1String("A")) return QColor(Qt::blue);
        return QColor();
    });
    dbGrid()->Recarrega();
}

bool TFormCompraRecebimentoCon::FormKeyDown(int tecla, Qt::KeyboardModifiers m)
{
    if (tecla == Qt::Key_F && (m & Qt::ControlModifier) && EmResultado()) {
        ExecutaProtegido([this] { mAcertoFiscoClick(); });
        return true;
    }
    return TFormConsultaModulos::FormKeyDown(tecla, m);
}

int TFormCompraRecebimentoCon::CompraSelecionada() const
{
    if (!EmResultado() || tQry.IsEmpty()) return 0;
    return tQry.FieldByName(QStringLiteral("codPk")).AsInteger();
}

void TFormCompraRecebimentoCon::btnF5Click()
{
    if (!telas().recebimento) indisponivel();
    telas().recebimento(0, false);
}

void TFormCompraRecebimentoCon::btnF6Click()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    if (!telas().recebimento) indisponivel();
    telas().recebimento(c, false);
    refreshInterno();
}

void TFormCompraRecebimentoCon::btnVincularFreteClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    if (!telas().frete) indisponivel();
    telas().frete(c);
    refreshInterno();
}

void TFormCompraRecebimentoCon::btnPrecificClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    ChecaPrecificacao(c);
    if (!telas().precificacao) indisponivel();
    telas().precificacao(c);
    refreshInterno();
}

void TFormCompraRecebimentoCon::itemCopiarChaveClick()
{
    if (CompraSelecionada() == 0) return;
    QApplication::clipboard()->setText(tQry.FieldByName(QStringLiteral("chavenfe")).AsString().trimmed());
    Alo(QStringLiteral("Chave NF-e copiada!"));
}

void TFormCompraRecebimentoCon::itemGerarDANFeClick()
{
    if (CompraSelecionada() == 0) return;
    if (!telas().danfe) indisponivel();
    telas().danfe(tQry.FieldByName(QStringLiteral("chavenfe")).AsString().trimmed());
}

void TFormCompraRecebimentoCon::btnRegeClick()
{
    if (!EmResultado()) return;
    QList<int> codigos;
    const int atual = tQry.RecNo();
    for (int i = atual; i <= tQry.RecordCount(); ++i) {
        tQry.SetRecNo(i);
        codigos << tQry.FieldByName(QStringLiteral("codPk")).AsInteger();
    }
    tQry.SetRecNo(atual);
    MsgStatus(QStringLiteral("Aguarde Processando..."));
    MsgStatusEscopo fecha;
    ReescriturarCompras(codigos);
}

void TFormCompraRecebimentoCon::mAcertoFiscoClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    ChecaPosicaoFechada(c, QStringLiteral("Disponível apenas para Notas Fiscais em posição \"Fechado\"."));
    if (!telas().recebimento) indisponivel();
    telas().recebimento(c, true);
    refreshInterno();
}

void TFormCompraRecebimentoCon::btnLanctoPagarClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    ChecaLancamentoPagar(c);
    if (!pergunta(QStringLiteral("Lançar faturas de Contas a Pagar?"))) return;
    if (!telas().pagar) indisponivel();
    telas().pagar(c);
}

void TFormCompraRecebimentoCon::btnVisualizaRegEClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    ChecaPosicaoFechada(c, QStringLiteral("Disponível apenas para Notas Fiscais em posição \"Fechado\"."));
    const int registro = RegistroEntradaDaNota(c);
    if (registro == 0) Aviso(QStringLiteral("Registro não encontrado."));
    if (!telas().registroEntrada) indisponivel();
    telas().registroEntrada(registro);
    refreshInterno();
}

void TFormCompraRecebimentoCon::btnCancelarClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    ChecaCancelamentoCompra(c);
    if (!pergunta(QStringLiteral("Confirma cancelamento do registro?"))) return;
    SolicitaMotivo(c, QStringLiteral("COMPRA"));
    CancelarRecebimento(c, InfoMotivo().Motivo);
    refreshInterno();
}

void TFormCompraRecebimentoCon::ToolButton6Click()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    if (!telas().conferencia) indisponivel();
    telas().conferencia(c);
}

void TFormCompraRecebimentoCon::mEmitClick()
{
    const int c = CompraSelecionada();
    if (c == 0) return;
    if (!telas().nota) indisponivel();
    telas().nota(c);
}
