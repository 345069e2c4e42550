/*
 * Holds the screens and printed reports of the fiscal books: exit and entry consults, NFC-e
 * reports, the P1/A entry book, the entry totalizers, the declaration of prior credits and the
 * ICMS apuration. A screen checks its period, fills a filter, gets the SQL and its parameters from
 * the escrituração functions and shows the result in its grid or in a report. The reports run on
 * the shared query Dados().tQry2, so each run replaces the rows of the one before. Writes go
 * through functions of the escrituração, and the manual entry and receipt screens are reached
 * through GanchosEscrituracao(), whose hooks may be unset. Checks end in Aviso with no return
 * after it, so the code below counts on Aviso not coming back.
 */
#include "fiscal/livros/LivrosFiscais.h"

#include "fiscal/EdicoesFiscais.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/escrituracao/TiposCreditoPisCofins.h"
#include "frame/app/Acoes.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kIndisponivel = QStringLiteral("Função indisponível neste momento.");
const QString kMascara = QStringLiteral("###,###,##0.00");

// Makes a button whose handler goes through AoClicarProtegido. `f` is moved into the button and
// runs long after the call, so it should capture what outlives the button, such as the form's
// `this`, and no local of the constructor.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoControle<QPushButton>(pai, nome);
    b->setText(texto);
    AoClicarProtegido(b, std::move(f));
    return b;
}
// The top of a book's consult: the period and the position, with F5 and F6.
QHBoxLayout *topoDoLivro(TFormConsultaModulos &f, TEditDate *&dt1, TEditDate *&dt2, QComboBox *&posicao, std::function<void()> f5,
                         std::function<void()> f6)
{
    f.SetExibeF5(true);
    f.SetExibeF6(true);
    // The layout is returned unfinished: each form adds its own cells and then the stretch.
    auto *lay = new QHBoxLayout(f.pnlTop());
    // The three pointers are references to the form's members, so the form's fields are set here
    // and are ready once the call returns.
    dt1 = NovoControle<TEditDate>(f.pnlTop(), "edtDt1");
    dt2 = NovoControle<TEditDate>(f.pnlTop(), "edtDt2");
    // The order matters: posicaoDe reads the index, 0 for Fechado and 1 for Cancelado.
    posicao = NovaLista(f.pnlTop(), "boxPosicao", {QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    lay->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), f.pnlTop()));
    lay->addWidget(dt1);
    lay->addWidget(dt2);
    lay->addWidget(new QLabel(QStringLiteral("Posição:"), f.pnlTop()));
    lay->addWidget(posicao);
    // `acao` is copied into the lambda because f5 and f6 end with this call while the clicks come
    // later. A form without one of the buttons simply gets no connection for it.
    for (const auto &[nome, acao] : {std::pair{"btnF5", f5}, std::pair{"btnF6", f6}})
        if (auto *b = f.Controle<QPushButton>(QString::fromLatin1(nome)))
            QObject::connect(b, &QPushButton::clicked, &f, [acao] { ExecutaProtegido(acao); });
    return lay;
}

// Both dates filled and in order.
void checaPeriodo(TFormPadrao &f, TEditDate *d1, TEditDate *d2)
{
    // The empty check comes first, so the comparison below works on two filled dates. A period of
    // a single day passes.
    f.VerificaEdits({d1, d2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (d1->Data() > d2->Data()) TFormPadrao::Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

// Index 1 gives "C"; anything else, even no selection (-1), gives "F".
QString posicaoDe(QComboBox *box) { return box->currentIndex() == 1 ? QStringLiteral("C") : QStringLiteral("F"); }

// `modo` is "S" for exits and "E" for entries. F5 passes 0 as the key because there is no record
// yet; F6 passes the record's codigo, and the totalizers' F4 asks for read only.
void abreRegistroManual(const QString &modo, int chave, bool somenteLeitura = false)
{
    // Calling an empty hook would throw, so an unset one ends in the notice first.
    if (!GanchosEscrituracao().AbreRegistroManual) TFormPadrao::Aviso(kIndisponivel);
    GanchosEscrituracao().AbreRegistroManual(modo, chave, somenteLeitura);
}

void copiaDe(const char *modelo, TDataSet &ds)
{
    // A model name that isn't found leaves the data set as it was. The callers run this before
    // they set captions, so their captions stand over whatever the copy brings.
    if (const TTabela *m = Dados().Modelo(QString::fromLatin1(modelo))) SQL_CopiaCampos(*m, ds);
}

// The captions of the books' columns.
void rotulaLivro(TDataSet &ds)
{
    // One list serves both books: a column the current query doesn't return is skipped by the
    // FindField test, so adding a caption here can't break the other book. The captions are UTF-8
    // literals, hence fromUtf8 for them and fromLatin1 for the plain field names.
    const QList<QPair<const char *, const char *>> rotulos{
        {"dtentrada", "Dt.Entrada"}, {"dtemissao", "Emissão"}, {"especie", "Espécie"}, {"serie", "Série"},
        {"numero", "Número"},        {"posicao", "Posição"},   {"cpfcgc", "CPF/CNPJ"},   {"estado", "UF"},
        {"vcontabil", "Valor Contábil"}, {"obs", "Observação"}, {"dtstatus", "Dt.Status"}};
    for (const auto &[campo, rotulo] : rotulos)
        if (TField *f = ds.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
    if (TField *f = ds.FindField(QStringLiteral("vcontabil"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Two-digit year, as in 05/03/24; a null or invalid date gives an empty text.
QString dataCurta(const QVariant &v) { return v.toDateTime().date().toString(QStringLiteral("dd/MM/yy")); }

// A column of the report: heading in the column band, field in the detail.
void coluna(TFormRelat &r, const char *campo, const QString &titulo, double x, double w, bool valor)
{
    // The names are the prefix plus the field, "lblbasecalc" for the heading and "edtbasecalc" for
    // the detail. The ICMS report later finds its headings by that name, so the prefix can't
    // change alone.
    TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(campo), TipoControleRelat::Rotulo, titulo,
                                   QRectF(x, 0.5, w, 4));
    t.fonte = RelFontePadrao(8, true);
    TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(campo), TipoControleRelat::Campo,
                                   QString::fromLatin1(campo), QRectF(x, 0.5, w, 4));
    // Heading and value align right together so they share an edge; the mask goes on the value
    // alone, as the heading is text. The heading is written to after the second Adiciona, so its
    // reference has to survive that call.
    if (valor) {
        t.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        d.mascara = kMascara;
    }
}

// The sums of a band: one per field, under its column.
void somas(TFormRelat &r, TBandaRelat &banda, const QString &prefixo, const QList<QPair<const char *, double>> &campos, double w,
           const QString &mascara = kMascara)
{
    // Each pair is a field and the x of its column, which the caller repeats from the column's own
    // position. The band decides which rows are summed: a group's footer gives the subtotal,
    // bndSumario the grand total. The prefix keeps the names apart when the same field is summed
    // in several bands.
    for (const auto &[campo, x] : campos) {
        TControleRelat &e = r.Adiciona(banda, prefixo + QString::fromLatin1(campo), TipoControleRelat::Expressao,
                                       QStringLiteral("SUM(%1)").arg(QLatin1String(campo)), QRectF(x, 0.5, w, 4));
        e.mascara = mascara;
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        e.fonte = RelFontePadrao(8, true);
    }
}

}  // namespace

// ---------------------------------------------------------------- NFC-e report form

TFormRelatFiscoRegistroSaidaNFCe::TFormRelatFiscoRegistroSaidaNFCe(FormatoNfce formato, const QString &titulo, int registros)
{
    SetTitulo(titulo);
    // the branch's trade name heads it
    const QString fantasia = tAmbiente::Instancia().GetFilial().GetFantasia().trimmed();
    // A branch without a trade name keeps the company text the base report already has.
    if (!fantasia.isEmpty()) empresa = fantasia;
    coluna(*this, "codfisco", QStringLiteral("Cod. Fisco (CFOP)"), 0, 30, false);
    coluna(*this, "basecalc", QStringLiteral("Base de Cálculo"), 32, 30, true);
    coluna(*this, "aliq", QStringLiteral("Alíquota"), 64, 18, true);
    coluna(*this, "tributado", QStringLiteral("Tributado"), 84, 30, true);
    coluna(*this, "isento", QStringLiteral("Isento"), 116, 30, true);
    coluna(*this, "outros", QStringLiteral("Outros"), 148, 30, true);
    bndCabecalho.Height = 5;
    bndDetalhe.Height = 5;
    // The x values repeat those of the columns above and must move with them. The rate is missing
    // on purpose: adding percentages says nothing.
    const QList<QPair<const char *, double>> totais{{"basecalc", 32}, {"tributado", 84}, {"isento", 116}, {"outros", 148}};

    // by day (by state in the summary format), then by series in the analytic one
    const bool resumo = formato == FormatoNfce::Resumo;
    // Kept as a reference and finished before the series group is added below, so nothing is
    // written to it after the list of groups may have changed.
    TGrupoRelat &dia = AdicionaGrupo(resumo ? QStringLiteral("estado") : QStringLiteral("dtemissao"));
    TControleRelat &cab = Adiciona(dia.cabecalho, QStringLiteral("lblDia"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 120, 4));
    cab.fonte = RelFontePadrao(8, true);
    // `resumo` is captured by value because the calculation runs while the report prints, after
    // this constructor has returned.
    cab.calculo = [resumo](const RelContexto &ctx) {
        return resumo ? QStringLiteral("Estado: ") + ctx.valor(QStringLiteral("estado")).toString().trimmed()
                      : QStringLiteral("Data de Emissão: ") + ctx.valor(QStringLiteral("dtemissao")).toDateTime().date().toString(
                                                                   QStringLiteral("dd/MM/yyyy"));
    };
    dia.cabecalho.Height = 5;
    Adiciona(dia.rodape, QStringLiteral("lblSubTotalDia"), TipoControleRelat::Rotulo, QStringLiteral("SubTotal do dia >>"),
             QRectF(0, 0.5, 42, 4))
        .fonte = RelFontePadrao(8, true);
    somas(*this, dia.rodape, QStringLiteral("expDia"), totais, 30);
    dia.rodape.Height = 5;
    if (formato == FormatoNfce::Analitico) {
        // Added second, so it nests inside the group of the date, and its subtotals restart within
        // each day.
        TGrupoRelat &serie = AdicionaGrupo(QStringLiteral("serie"));
        Adiciona(serie.cabecalho, QStringLiteral("lblSerie"), TipoControleRelat::Expressao, QStringLiteral("'Série: ' + serie"),
                 QRectF(4, 0.5, 80, 4));
        serie.cabecalho.Height = 5;
        Adiciona(serie.rodape, QStringLiteral("lblSubTotalSerie"), TipoControleRelat::Rotulo, QStringLiteral("SubTotal da Série >>"),
                 QRectF(0, 0.5, 42, 4));
        somas(*this, serie.rodape, QStringLiteral("expSerie"), totais, 30);
        serie.rodape.Height = 5;
    }
    somas(*this, bndSumario, QStringLiteral("expGeral"), totais, 30);
    // The count is fixed text given by the caller, not an expression over the report's rows.
    Adiciona(bndSumario, QStringLiteral("lblRegistros"), TipoControleRelat::Rotulo,
             QString::number(registros) + QStringLiteral(" Registro(s)."), QRectF(0, 0.5, 30, 4));
    Adiciona(bndSumario, QStringLiteral("lblVContabil"), TipoControleRelat::Rotulo, QStringLiteral("Valor Contábil"),
             QRectF(0, 5.5, 30, 4));
    // base, exempt and other amounts together
    TControleRelat &vc = Adiciona(bndSumario, QStringLiteral("expVContabil"), TipoControleRelat::Expressao,
                                  QStringLiteral("SUM(vcontabil)"), QRectF(32, 5.5, 30, 4));
    vc.mascara = kMascara;
    vc.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // Room for two lines: the second starts at 5.5 and is 4 high, which ends at 9.5.
    bndSumario.Height = 10;
}

// Turns the screen's period and position into a filter, runs the statement for the format and
// previews the report. A negative `registros` means the caller has no count of its own.
void ImprimeRelatorioNfce(FormatoNfce formato, TEditDate *dt1, TEditDate *dt2, const QString &posicao, int registros)
{
    tFiltroSaida f;
    f.inicio = dt1->Data();
    f.fim = dt2->Data();
    f.posicao = posicao;
    // Declared ahead of the first message so that its destructor runs on each way out, an
    // exception from the notice below included.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, acessando base de dados..."));
    const tSqlLivro s = SqlRelatorioNfce(formato, f);
    // A reference to the shared query, not a copy: the rows must stay in place until Visualizar
    // returns.
    TQuery &q = Dados().tQry2;
    // SQL_Consulta's result is the number of rows here; with none, no report is built.
    if (SQL_Consulta(s.sql, s.params, &q) == 0) TFormPadrao::Aviso(QStringLiteral("Registro não encontrado."));
    copiaDe("tFc_RegSi", q);
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    // The consult passes the count of its list, which may differ from the rows of this query; -1
    // makes the report show q.RecordCount() instead.
    TFormRelatFiscoRegistroSaidaNFCe r(formato, TituloRelatorioNfce(formato, dt1->Texto(), dt2->Texto()),
                                       registros < 0 ? q.RecordCount() : registros);
    r.SetDataSet(q);
    r.Visualizar();
}

// ---------------------------------------------------------------- exit book consult

TFormFisco_RegistroSaidaConsulta::TFormFisco_RegistroSaidaConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_RegistroSaidaConsulta"));
    setWindowTitle(QStringLiteral("Registros de Saída"));
    QHBoxLayout *lay = topoDoLivro(*this, edtDt1, edtDt2, boxPosicao, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    // Holds just "Geral" for now; FormShow fills in the species.
    boxEspecie = NovaLista(pnlTop(), "boxEspecie", {QStringLiteral("Geral")});
    btnPesquisar = botao(pnlTop(), "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    CelulasEmLinha(lay, pnlTop(), {{QStringLiteral("Espécie:"), {boxEspecie}}, {{}, {btnPesquisar}}});
    lay->addStretch();

    popupOp = NovoControle<QMenu>(this, "popupOp");
    // Makes a menu entry from a pointer to a member function, so the three report formats share
    // one connection. The trigger goes through ExecutaProtegido as the F5 and F6 buttons do.
    const auto acao = [this](const char *nome, const QString &texto, void (TFormFisco_RegistroSaidaConsulta::*f)()) {
        QAction *a = popupOp->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
    };
    acao("Sintetica1", QStringLiteral("Sintética"), &TFormFisco_RegistroSaidaConsulta::SinteticaClick);
    acao("Analitica1", QStringLiteral("Analítica"), &TFormFisco_RegistroSaidaConsulta::AnaliticaClick);
    acao("Resumo1", QStringLiteral("Resumo"), &TFormFisco_RegistroSaidaConsulta::ResumoClick);
}

void TFormFisco_RegistroSaidaConsulta::FormShow()
{
    TFormConsultaModulos::FormShow();
    // The list is built anew on each show, and without the clear the species would repeat. "Geral"
    // must stay first: the search treats index 0 as no filter.
    boxEspecie->clear();
    boxEspecie->addItem(QStringLiteral("Geral"));
    boxEspecie->addItems(EspeciesRegistroSaida());
    // The print button shows only for users with the right nPrintPermRegistroSaida; a form without
    // the button is left alone.
    if (auto *p = Controle<QWidget>(QStringLiteral("btnPrint")))
        p->setVisible(ChecaAcesso(QStringLiteral("nPrintPermRegistroSaida"), false));
}

void TFormFisco_RegistroSaidaConsulta::btnPesquisarClick()
{
    checaPeriodo(*this, edtDt1, edtDt2);
    tFiltroSaida f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.posicao = posicaoDe(boxPosicao);
    // With "Geral" the species stays unset in the filter.
    if (boxEspecie->currentIndex() > 0) f.especie = boxEspecie->currentText();
    const tSqlLivro s = SqlRegistrosSaida(f);
    // Title, total column and hidden column are given to the base form before the query runs, so
    // the result opens with them.
    SetTituloRelatorio(QStringLiteral("Registro de Saídas entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                       QStringLiteral(" :: Posição: ") + boxPosicao->currentText());
    SetCamposTotais(QStringLiteral("VCONTABIL"));
    SetCamposOcultos(QStringLiteral("DTSTATUS"));
    ConsultaSQL(s.sql, true, s.params);
}

void TFormFisco_RegistroSaidaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The book and its items each have a model, and the query joins columns of both. The captions
    // come after the two copies so that they prevail.
    copiaDe("tFc_regS", tQry);
    copiaDe("tFc_RegSi", tQry);
    rotulaLivro(tQry);
    const QList<QPair<const char *, const char *>> rotulos{{"codigo", "Código"}, {"usuario", "Usuário"}, {"destinatario", "Destinatário"}};
    for (const auto &[campo, rotulo] : rotulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
    // Hidden in the grid but still in the data set, where F6 reads it to open the record.
    if (TField *f = tQry.FindField(QStringLiteral("codigo"))) f->SetVisible(false);
    // the grid shows the captions and hidden columns set here
    dbGrid()->Recarrega();
}

void TFormFisco_RegistroSaidaConsulta::btnF5Click() { abreRegistroManual(QStringLiteral("S"), 0); }

void TFormFisco_RegistroSaidaConsulta::btnF6Click()
{
    // Two cases share the notice: no search made yet, and a search that found nothing. Reading
    // codigo from either would give no record to open.
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    abreRegistroManual(QStringLiteral("S"), tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    // The record may have changed in the manual screen, so the list is read again.
    refreshInterno();
}

void TFormFisco_RegistroSaidaConsulta::relatorio(FormatoNfce formato)
{
    checaPeriodo(*this, edtDt1, edtDt2);
    // The period and position come from the fields as they stand now; the species chosen for the
    // list does not go to the report. Without a result on screen the count is -1 and the report
    // counts its own rows.
    ImprimeRelatorioNfce(formato, edtDt1, edtDt2, posicaoDe(boxPosicao), EmResultado() ? tQry.RecordCount() : -1);
}

void TFormFisco_RegistroSaidaConsulta::Imprimir() { btnPrintClick(); }

// ---------------------------------------------------------------- NFC-e report screen

TFormFiscoRelatRegistrosFiscaisNFCe::TFormFiscoRelatRegistrosFiscaisNFCe(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFiscoRelatRegistrosFiscaisNFCe"));
    setWindowTitle(QStringLiteral("Emissao de Registros Fiscais - NFC-e"));
    auto *f = new QFormLayout(pnlCampos());
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDt1);
    datas->addWidget(edtDt2);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    boxPosicao = NovaLista(pnlCampos(), "boxPosicao", {QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    f->addRow(QStringLiteral("Posição:"), boxPosicao);
    boxTipoRelatorio = NovaLista(pnlCampos(), "boxTipoRelatorio", {QStringLiteral("Sintético"), QStringLiteral("Analítico"), QStringLiteral("Resumo")});
    // Starts on "Resumo", the third entry.
    boxTipoRelatorio->setCurrentIndex(2);
    f->addRow(QStringLiteral("Formato do Relatório"), boxTipoRelatorio);
}

void TFormFiscoRelatRegistrosFiscaisNFCe::ProcessarRelat()
{
    checaPeriodo(*this, edtDt1, edtDt2);
    // The array repeats the order of boxTipoRelatorio and must change with it. qBound keeps the
    // index inside it: no selection (-1) becomes 0, the synthetic format.
    const FormatoNfce formatos[] = {FormatoNfce::Sintetico, FormatoNfce::Analitico, FormatoNfce::Resumo};
    ImprimeRelatorioNfce(formatos[qBound(0, boxTipoRelatorio->currentIndex(), 2)], edtDt1, edtDt2, posicaoDe(boxPosicao));
}

// ---------------------------------------------------------------- P1/A book

TFormFisco_RelatRegistroEntradaP1_A::TFormFisco_RelatRegistroEntradaP1_A(const QString &titulo)
{
    SetTitulo(titulo);
    papel.paisagem = true;
    // The upper row of headings, each spanning a block of the columns defined below: the first is
    // 118 wide because the state column ends at 105 + 13 = 118, and VALORES FISCAIS ends at 157 +
    // 86 = 243, where the credited tax does. Moving a column means checking its block.
    const struct
    {
        const char *nome, *titulo;
        double x, w;
    } cabecalhos[] = {{"DocumentosFiscais", "DOCUMENTOS FISCAIS", 0, 118},
                      {"ValorContabil", "Valor Contábil", 119, 24},
                      {"CFOP", "CF OP", 144, 12},
                      {"ValoresFiscais", "VALORES FISCAIS", 157, 86},
                      {"Observacoes", "OBSERVAÇÕES", 244, 30}};
    for (const auto &c : cabecalhos)
        Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo, QString::fromUtf8(c.titulo),
                 QRectF(c.x, 0.5, c.w, 4))
            .fonte = RelFontePadrao(7, true);
    // An empty title marks a column whose block heading already names it, so no second heading is
    // printed. `documento` marks what belongs to the document and not to the fiscal line, `valor`
    // what is printed as an amount. The totals in the summary end where their columns end:
    // basecalc at 169 + 30 = 199 and its sum at 175 + 24 = 199.
    const struct
    {
        const char *campo, *titulo;
        double x, w;
        bool documento, valor;
    } colunas[] = {{"dtentrada", "Data Entrada", 0, 16, true, false},  {"esp", "Espécie", 17, 12, true, false},
                   {"serie", "Série", 30, 9, true, false},            {"numero", "Número", 40, 14, true, false},
                   {"dtemissao", "Emissão", 55, 14, true, false},     {"cpfcnpj", "Emitente", 70, 34, true, false},
                   {"uf", "UF Orig.", 105, 13, true, false},          {"vcontabil", "", 119, 24, false, true},
                   {"codfisco", "", 144, 12, false, false},           {"tipoop", "Cód. (a)", 157, 11, false, false},
                   {"basecalc", "Base Cálc. Operação", 169, 30, false, true}, {"aliq", "Alíq. (%)", 200, 14, false, true},
                   {"tributado", "Imposto Creditado", 215, 28, false, true}};
    for (const auto &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        if (*c.titulo)
            Adiciona(bndCabecalho, QStringLiteral("lblCol") + campo, TipoControleRelat::Rotulo, QString::fromUtf8(c.titulo),
                     QRectF(c.x, 5, c.w, 4))
                .fonte = RelFontePadrao(7, true);
        // Each cell is a calculation, even plain text, because a document column has to come out
        // blank on repeated lines.
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + campo, TipoControleRelat::Calculado, QString(),
                                     QRectF(c.x, 0.5, c.w, 4));
        d.fonte = RelFontePadrao(7);
        if (c.valor) d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // Copied to locals because the lambda runs while the report prints, when the table and the
        // loop's reference are gone.
        const bool documento = c.documento, valor = c.valor;
        d.calculo = [campo, documento, valor](const RelContexto &ctx) {
            // the document columns print on the document's first line only
            if (documento && ctx.linha > 0) {
                const int n = ctx.fonte->indiceColuna(QStringLiteral("numero"));
                if (ctx.fonte->valor(ctx.linha - 1, n) == ctx.fonte->valor(ctx.linha, n)) return QString();
            }
            const QVariant v = ctx.valor(campo);
            if (campo == QLatin1String("dtentrada") || campo == QLatin1String("dtemissao")) return dataCurta(v);
            // At least six digits, padded with zeros: 123 prints as 000123, while a longer number
            // keeps all its digits.
            if (campo == QLatin1String("numero")) return QStringLiteral("%1").arg(v.toLongLong(), 6, 10, QLatin1Char('0'));
            // The raw value is brought to Currency first so that the text has two decimals
            // whatever type the query returned; the rate passes here as well.
            if (valor) return CurrToStr2(TField::Normaliza(TipoCampo::Moeda, v).value<Currency>(), 2);
            return v.toString().trimmed();
        };
    }
    bndCabecalho.Height = 9.5;
    bndDetalhe.Height = 4.5;
    const char *legenda[] = {"(a) CÓDIGOS DE VALORES FISCAIS", "1. Operação com Crédito do Imposto",
                             "2. Operação sem Crédito do Imposto - Isentas ou Não Tributadas",
                             "3. Operação sem Crédito do Imposto - Outros"};
    // each sum under the right edge of its column
    somas(*this, bndSumario, QStringLiteral("expGeral"), {{"vcontabil", 119}, {"basecalc", 175}, {"tributado", 219}}, 24);
    // Starts under the line of sums, which takes 0.5 to 4.5.
    double y = 5.5;
    for (const char *l : legenda) {
        // The names come from the whole part of y, which gives 5, 9, 13 and 17; a step below 1
        // would make them collide.
        Adiciona(bndSumario, QStringLiteral("lblLegenda%1").arg(int(y)), TipoControleRelat::Rotulo, QString::fromUtf8(l),
                 QRectF(0, y, 120, 4))
            .fonte = RelFontePadrao(7);
        y += 4;
    }
    // After four lines y is 21.5, so the band is 22.5 high; another line of legend makes it grow
    // by itself.
    bndSumario.Height = y + 1;
}

// ---------------------------------------------------------------- entry book consult

TFormFisco_RegistroEntradaConsulta::TFormFisco_RegistroEntradaConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFisco_RegistroEntradaConsulta"));
    setWindowTitle(QStringLiteral("Registros de Entrada"));
    QHBoxLayout *lay = topoDoLivro(*this, edtDt1, edtDt2, boxPosicao, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    boxFiltro = NovaLista(pnlTop(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número")});
    lblFiltro = NovoRotulo(pnlTop(), "lblFiltro", QStringLiteral("Número:"));
    edtFiltro = NovoEdit(pnlTop(), "edtFiltro");
    // Up to nine digits, which always fit the 64-bit number made in filtro(). An empty text is
    // allowed while typing and refused by the search.
    edtFiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtFiltro));
    btnPesquisar = botao(pnlTop(), "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    CelulasEmLinha(lay, pnlTop(), {{QStringLiteral("Filtro:"), {boxFiltro, lblFiltro, edtFiltro}}, {{}, {btnPesquisar}}});
    lay->addStretch();
    // `activated` fires for a choice made by the user and not when code sets the index, which is
    // why the call below puts the filter's fields in their first state.
    connect(boxFiltro, &QComboBox::activated, this, [this] { boxFiltroClick(); });
    boxFiltroClick();

    // The three extra buttons belong in the base form's navigation bar; when it isn't found or has
    // no layout they go to the top row, so they remain reachable.
    QWidget *barra = findChild<QWidget *>(QStringLiteral("toolBar_Nav"));
    btnAnalitico = botao(this, "btnAnalitico", QStringLiteral("Analítico"), [this] { btnAnaliticoClick(); });
    btnAnalitico->setToolTip(QStringLiteral("Analítico dos registros em consulta."));
    btnTotalizadores = botao(this, "btnTotalizadores", QStringLiteral("Totalizadores"), [this] { btnTotalizadoresClick(); });
    btnTotalizadores->setToolTip(QStringLiteral("Totalizadores parciais dos registros selecionados."));
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { btnCancelarClick(); });
    for (QPushButton *b : {btnAnalitico, btnTotalizadores, btnCancelar}) {
        if (barra && barra->layout()) barra->layout()->addWidget(b);
        else lay->addWidget(b);
    }
    // the current record's participant, and who wrote it when
    lblParticipante = NovoRotulo(this, "lblParticipante");
    lblStatus = NovoRotulo(this, "lblStatus");
    // Both labels get the same stretch and share the bar evenly.
    if (auto *status = findChild<QStatusBar *>(QStringLiteral("BarraStatus"))) {
        status->addWidget(lblParticipante, 2);
        status->addWidget(lblStatus, 2);
    }
    // Keeps the two labels in step as the user moves through the grid.
    connect(dbGrid(), &TDbGrid::linhaAlterada, this, [this] { mostraRegistroAtual(); });
}

void TFormFisco_RegistroEntradaConsulta::mostraRegistroAtual()
{
    // Before a search or after an empty one there is no `nome` to read; clearing matters because
    // the labels would go on showing the last record.
    if (tQry.IsEmpty() || !tQry.FindField(QStringLiteral("nome"))) {
        lblParticipante->clear();
        lblStatus->clear();
        return;
    }
    // Name, user and status date are hidden in the grid, so the status bar is where they can be
    // read, as "user em dd/MM/yyyy hh:mm:ss".
    lblParticipante->setText(u' ' + tQry.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblStatus->setText(u' ' + tQry.FieldByName(QStringLiteral("usuario")).AsString().trimmed() + QStringLiteral(" em ") +
                       tQry.FieldByName(QStringLiteral("dtstatus")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

void TFormFisco_RegistroEntradaConsulta::boxFiltroClick()
{
    const bool numero = boxFiltro->currentIndex() == 1;
    lblFiltro->setVisible(numero);
    edtFiltro->setVisible(numero);
    // Leaves no number behind in a field the user can no longer see.
    if (!numero) edtFiltro->clear();
}

tFiltroEntrada TFormFisco_RegistroEntradaConsulta::filtro() const
{
    tFiltroEntrada f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.posicao = posicaoDe(boxPosicao);
    f.porNumero = boxFiltro->currentIndex() == 1;
    // An empty field converts to 0; porNumero tells whether the number counts at all.
    f.numero = edtFiltro->text().trimmed().toLongLong();
    return f;
}

void TFormFisco_RegistroEntradaConsulta::btnPesquisarClick()
{
    // Repeats the period check instead of using checaPeriodo because the number joins the required
    // fields when its filter is chosen.
    QList<QWidget *> campos{edtDt1, edtDt2};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")};
    if (boxFiltro->currentIndex() == 1) {
        campos << edtFiltro;
        rotulos << QStringLiteral("Número");
    }
    VerificaEdits(campos, rotulos);
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Kept for the buttons that work on the result: the analytic book and the totalizers use the
    // filter of the last search, even if the user has changed the fields since.
    ultima_ = filtro();
    QString titulo = QStringLiteral("Registros de Entrada entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                     QStringLiteral("\n\rPosição: ") + boxPosicao->currentText() + QStringLiteral(" | Filtro: ") + boxFiltro->currentText();
    if (ultima_.porNumero) titulo += QStringLiteral(" - Número: ") + edtFiltro->text().trimmed();
    SetTituloRelatorio(titulo);
    SetCamposTotais(QStringLiteral("VCONTABIL"));
    const tSqlLivro s = SqlRegistrosEntrada(ultima_);
    ConsultaSQL(s.sql, true, s.params);
}

void TFormFisco_RegistroEntradaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // Participant, book and items each bring their model before the captions are set.
    copiaDe("tCliente", tQry);
    copiaDe("tFc_regE", tQry);
    copiaDe("tFc_RegEi", tQry);
    rotulaLivro(tQry);
    if (TField *f = tQry.FindField(QStringLiteral("codigo"))) f->SetDisplayLabel(QStringLiteral("Código"));
    if (TField *f = tQry.FindField(QStringLiteral("usuario"))) f->SetDisplayLabel(QStringLiteral("Usuário"));
    // Hidden, not removed: codigo is still read by F6 and by the cancelling, and nome, usuario and
    // dtstatus by mostraRegistroAtual.
    for (const char *campo : {"resp", "nome", "codigo", "usuario", "dtstatus"})
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetVisible(false);
    dbGrid()->Recarrega();
    // Called directly so the labels match the new result at once, an empty one included.
    mostraRegistroAtual();
}

void TFormFisco_RegistroEntradaConsulta::btnF5Click() { abreRegistroManual(QStringLiteral("E"), 0); }

void TFormFisco_RegistroEntradaConsulta::btnF6Click()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    abreRegistroManual(QStringLiteral("E"), tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    refreshInterno();
}

void TFormFisco_RegistroEntradaConsulta::btnCancelarClick()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    // Read before the question so that the check and the cancelling below act on the same record.
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    // The check comes before the question, so the user isn't asked to confirm something that will
    // be refused. It counts on ChecaCancelamentoEntrada leaving by itself when the record can't be
    // cancelled.
    ChecaCancelamentoEntrada(codigo);
    if (!pergunta(QStringLiteral("Confirma cancelamento do registro?"))) return;
    CancelaRegistroEntrada(codigo);
    // the cancelled record leaves a list of finished ones
    refreshInterno(true);
}

void TFormFisco_RegistroEntradaConsulta::btnAnaliticoClick()
{
    // Without a search ultima_ has no period to report on. An empty list passes here and is caught
    // by the row count below.
    if (!EmResultado()) Aviso(QStringLiteral("Registro não selecionado."));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, acessando base de dados..."));
    // Uses the period, position and number of the last search, so the book covers what the list
    // was asked for.
    const tSqlLivro s = SqlLivroP1A(ultima_);
    TQuery &q = Dados().tQry2;
    if (SQL_Consulta(s.sql, s.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormFisco_RelatRegistroEntradaP1_A r(QStringLiteral("Livro Registro de Entradas (RE) - Modelo P1/A - Período: ") +
                                          ultima_.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                                          ultima_.fim.toString(QStringLiteral("dd/MM/yyyy")));
    r.SetDataSet(q);
    // Ends the waiting message before the preview opens; `fecha` would get to it only after
    // Visualizar returns.
    MsgStatus();
    r.Visualizar();
}

void TFormFisco_RegistroEntradaConsulta::btnTotalizadoresClick()
{
    if (!EmResultado()) Aviso(QStringLiteral("Registro não selecionado."));
    // Just the period goes along: the totalizers cover all entries their own query finds in it,
    // whatever position or number the list was filtered by. The dialog lives on the stack and
    // exec() holds this function until it closes.
    TFormFisco_RegistroEntradaTotalizadores t(ultima_.inicio, ultima_.fim, this);
    t.exec();
}

void TFormFisco_RegistroEntradaConsulta::Imprimir() { btnPrintClick(); }

// ---------------------------------------------------------------- totalizers

TFormFisco_RegistroEntradaTotalizadores::TFormFisco_RegistroEntradaTotalizadores(const QDate &inicio, const QDate &fim, QWidget *parent)
    : TFormPadrao(parent), inicio_(inicio), fim_(fim)
{
    setObjectName(QStringLiteral("FormFisco_RegistroEntradaTotalizadores"));
    setWindowTitle(QStringLiteral("Registros Fiscais dos Documentos de Entradas"));
    auto *lay = new QVBoxLayout(this);
    auto *per = new QHBoxLayout;
    lblPeriodo1 = NovoRotulo(this, "lblPeriodo1");
    lblPeriodo2 = NovoRotulo(this, "lblPeriodo2");
    CelulasEmLinha(per, this, {{QStringLiteral("Período Inicial:"), {lblPeriodo1}},
                               {QStringLiteral("Período Final:"), {lblPeriodo2}}});
    per->addStretch();
    lay->addLayout(per);
    // the two lists share the height; the supplier column follows the width
    auto *divisor = new QSplitter(Qt::Vertical, this);
    divisor->setObjectName(QStringLiteral("splDivisor"));
    // Keeps either list from being dragged down to nothing.
    divisor->setChildrenCollapsible(false);
    auto *topo = new QWidget(divisor);
    auto *layTopo = new QVBoxLayout(topo);
    layTopo->setContentsMargins(0, 0, 0, 0);
    layTopo->addWidget(new QLabel(QStringLiteral("Listagem dos Totalizadores"), topo));
    gridTotais = NovoControle<tGrade>(topo, "gridTotais");
    gridTotais->SetColunas({QStringLiteral("CST/ICMS"), QStringLiteral("CFOP"), QStringLiteral("Total Op."), QStringLiteral("Alíq. ICMS"),
                            QStringLiteral("Total ICMS"), QStringLiteral("IPI"), QStringLiteral("Qt.")});
    layTopo->addWidget(gridTotais);
    auto *base = new QWidget(divisor);
    auto *layBase = new QVBoxLayout(base);
    layBase->setContentsMargins(0, 0, 0, 0);
    lblDocumentos = NovoRotulo(base, "lblDocumentos", QStringLiteral("Registro dos Documentos Fiscais"));
    layBase->addWidget(lblDocumentos);
    gridDocumentos = NovoControle<tGrade>(base, "gridDocumentos");
    gridDocumentos->SetColunas({QStringLiteral("Emissão"), QStringLiteral("Número"), QStringLiteral("Série"), QStringLiteral("Fornecedor"),
                                QStringLiteral("Valor"), QStringLiteral("Código")});
    // Column 5 holds the purchase's codigo, out of sight; F4 and F6 read it from the selected row,
    // so its position is fixed.
    gridDocumentos->setColumnHidden(5, true);
    gridDocumentos->ExpandirColuna(3);
    layBase->addWidget(gridDocumentos);
    lay->addWidget(divisor, 1);
    auto *botoes = new QHBoxLayout;
    btnF4 = botao(this, "btnF4", QStringLiteral("F4 - Reg. Entrada"), [this] { btnF4Click(); });
    btnF6 = botao(this, "btnF6", QStringLiteral("F6 - Acerto Fiscal"), [this] { btnF6Click(); });
    btnFechar = botao(this, "btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    botoes->addWidget(btnF4);
    botoes->addWidget(btnF6);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);
    // Both act on a document of the lower list, so they stay hidden until DetalhaLinha has filled
    // it.
    btnF4->setVisible(false);
    btnF6->setVisible(false);
    // Qt counts the table's rows from 0 without the heading, while the grid's own calls count the
    // heading as row 0. A double click on the first total arrives as 0 and becomes row 1.
    connect(gridTotais, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { ExecutaProtegido([this, linha] { DetalhaLinha(linha + 1); }); });
    resize(760, 520);
}

void TFormFisco_RegistroEntradaTotalizadores::FormShow()
{
    TFormPadrao::FormShow();
    lblPeriodo1->setText(inicio_.toString(QStringLiteral("dd/MM/yyyy")));
    lblPeriodo2->setText(fim_.toString(QStringLiteral("dd/MM/yyyy")));
    // Both lists are emptied first, so showing the dialog again doesn't add the totals twice.
    gridTotais->Limpar();
    gridDocumentos->Limpar();
    TQuery q;
    const tSqlLivro s = SqlTotalizadoresEntrada(inicio_, fim_);
    SQL_Consulta(s.sql, s.params, &q);
    // The cells follow the order of SetColunas. The field `icms` is the rate and `vicms` the
    // amount; DetalhaLinha reads columns 0, 1 and 3 back as code, CFOP and rate, so moving a
    // column here breaks the detail.
    for (; !q.Eof(); q.Next())
        gridTotais->Adicionar({TextoCodigoTotalizador(q.FieldByName(QStringLiteral("codre")).AsString()),
                               q.FieldByName(QStringLiteral("cfop")).AsString().trimmed(),
                               CurrToStr2(q.FieldByName(QStringLiteral("vl_opr")).AsCurrency()),
                               CurrToStr2(q.FieldByName(QStringLiteral("icms")).AsCurrency()),
                               CurrToStr2(q.FieldByName(QStringLiteral("vicms")).AsCurrency()),
                               CurrToStr2(q.FieldByName(QStringLiteral("ipi")).AsCurrency()), QString()});
}

// Lists the purchases behind one total. The total has no key of its own, so code, CFOP and rate
// are read back from the texts of the grid's row and given to the query with the same period.
void TFormFisco_RegistroEntradaTotalizadores::DetalhaLinha(int linha)
{
    const QString codigo = gridTotais->Cells(0, linha).trimmed();
    // A row without a code, such as an empty grid's, has nothing to detail, and the lower list
    // stays as it was.
    if (codigo.isEmpty()) return;
    const int cfop = gridTotais->Cells(1, linha).trimmed().toInt();
    // StrToCurr2 turns the text written by CurrToStr2 back into a value; the rate searched for is
    // therefore the one shown, with the decimals the grid displays.
    const Currency aliq = StrToCurr2(gridTotais->Cells(3, linha));
    gridDocumentos->Limpar();
    TQuery q;
    const tSqlLivro s = SqlComprasDoTotalizador(inicio_, fim_, codigo, cfop, aliq);
    SQL_Consulta(s.sql, s.params, &q);
    // The purchase's codigo goes last, into the hidden column.
    for (; !q.Eof(); q.Next())
        gridDocumentos->Adicionar({q.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                                   q.FieldByName(QStringLiteral("numero")).AsString().trimmed(),
                                   q.FieldByName(QStringLiteral("serie")).AsString().trimmed(),
                                   q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                                   CurrToStr2(q.FieldByName(QStringLiteral("valortot")).AsCurrency()),
                                   q.FieldByName(QStringLiteral("codigo")).AsString().trimmed()});
    lblDocumentos->setText(codigo + QStringLiteral(" :: ") + QStringLiteral("CFOP: ") + QString::number(cfop) + QStringLiteral(" :: ") +
                           QStringLiteral("Alíq. ICMS: ") + gridTotais->Cells(3, linha).trimmed() + QStringLiteral("%"));
    // Shown after any detailed total, even one that brought no documents; the handlers check the
    // selected row themselves.
    btnF4->setVisible(true);
    btnF6->setVisible(true);
}

void TFormFisco_RegistroEntradaTotalizadores::btnF4Click()
{
    const int compra = gridDocumentos->Cells(5, gridDocumentos->Row()).trimmed().toInt();
    // An empty or invalid cell converts to 0 and skips the lookup, and a purchase without an entry
    // record gives 0 as well, so one test covers both.
    const int registro = compra > 0 ? RegistroEntradaDaCompra(compra) : 0;
    if (registro == 0) Aviso(QStringLiteral("Registro não encontrado."));
    abreRegistroManual(QStringLiteral("E"), registro, true);
}

void TFormFisco_RegistroEntradaTotalizadores::btnF6Click()
{
    const int compra = gridDocumentos->Cells(5, gridDocumentos->Row()).trimmed().toInt();
    if (compra <= 0) Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    // The hook is tested after the purchase, so a missing selection is reported first.
    if (!GanchosEscrituracao().AbreRecebimentoAcertoFiscal) Aviso(kIndisponivel);
    GanchosEscrituracao().AbreRecebimentoAcertoFiscal(compra);
}

// ---------------------------------------------------------------- prior-period credits

TFormFisco_CredAnt::TFormFisco_CredAnt(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_CredAnt"));
    setWindowTitle(QStringLiteral("Escrituração Fiscal"));
    setPergunta(QString());
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Escrituração Fiscal - Declaração de Créditos."), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("Os valores declarados estarão vinculados nos arquivos de SPED."), pnlCampos()));
    auto *per = new QHBoxLayout;
    edtMes = NovoControle<QComboBox>(pnlCampos(), "edtMes");
    // Twelve entries in order, so the month is the index plus 1 wherever it is read.
    for (int m = 1; m <= 12; ++m) edtMes->addItem(RetornarMes(m));
    edtAno = NovoEdit(pnlCampos(), "edtAno");
    // Digits only, four at most. The pattern allows an empty text, so loading and saving check for
    // it.
    edtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtAno));
    CelulasEmLinha(per, pnlCampos(), {{QStringLiteral("Selecione o Mês:"), {edtMes}}, {QStringLiteral("Ano:"), {edtAno}}});
    per->addWidget(botao(pnlCampos(), "btnCarregar", QStringLiteral("Carregar"), [this] { btnCarregarClick(); }));
    lay->addLayout(per);
    auto *val = new QGroupBox(QStringLiteral(" Valores de Crédito Apurado "), pnlCampos());
    auto *vf = new QFormLayout(val);
    edtCredICM = NovoControle<TEditNum>(val, "edtCredICM");
    edtPis = NovoControle<TEditNum>(val, "edtPis");
    edtCofins = NovoControle<TEditNum>(val, "edtCofins");
    edtCodCredPis = NovoEdit(val, "edtCodCredPis", 3);
    LinhasDeFormulario(vf, {{QStringLiteral("Valor ICMS:"), edtCredICM},
                            {QStringLiteral("Valor PIS:"), edtPis},
                            {QStringLiteral("Valor Cofins:"), edtCofins}});
    auto *cod = new QHBoxLayout;
    cod->addWidget(edtCodCredPis);
    // Shows the table of codes for reference; nothing is carried back, so the user types the code.
    cod->addWidget(botao(val, "btnCodCredPis", QStringLiteral("?"), [] { AbrirForm<TFormFisco_CredAnt_CodCredPis>(); }));
    vf->addRow(QStringLiteral("Código do Crédito:"), cod);
    auto *bts = new QHBoxLayout;
    bts->addWidget(botao(val, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); }));
    bts->addWidget(botao(val, "btnApagar", QStringLiteral("Apagar"), [this] { btnApagarClick(); }));
    bts->addWidget(botao(val, "btnLimpar", QStringLiteral("Limpar"), [this] { btnLimparClick(); }));
    vf->addRow(bts);
    lay->addWidget(val);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    grid->SetColunas({QStringLiteral("PIS"), QStringLiteral("Cofins"), QStringLiteral("Cód.")});
    lay->addWidget(grid);
    lay->addWidget(new QLabel(QStringLiteral("FAQ ::\n1. O que fazer se não houver saldo de crédito positivo?\nR.: Informe com valor zerado."),
                              pnlCampos()));
    // The base form's confirm button saves here instead of printing, hence the new caption.
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("btnOK"))) ok->setText(QStringLiteral("Salvar"));
}

void TFormFisco_CredAnt::FormShow()
{
    TFormConfRelat2::FormShow();
    // the last closed month: the current one cannot be declared
    const QDate anterior = QDate::currentDate().addMonths(-1);
    // Year and month come from the same shifted date, so January works: on 15/01/2024 the date is
    // 15/12/2023, which gives 2023 and index 11.
    edtAno->setText(QString::number(anterior.year()));
    edtMes->setCurrentIndex(anterior.month() - 1);
    grid->Limpar();
}

void TFormFisco_CredAnt::btnCarregarClick()
{
    VerificaEdits({edtAno}, {QStringLiteral("Ano")});
    // Replaces the ICMS field and the whole grid with what is stored for the month; lines not yet
    // saved are lost.
    const tCreditosMes c = CarregaCreditosAnteriores(edtMes->currentIndex() + 1, edtAno->text().toInt());
    edtCredICM->SetValor(c.icms);
    grid->Limpar();
    for (const auto &l : c.pisCofins) grid->Adicionar({CurrToStr2(l.pis), CurrToStr2(l.cofins), l.cod});
}

void TFormFisco_CredAnt::btnIncluirClick()
{
    // One of the two amounts is enough; both at zero are refused.
    if (edtPis->Valor().isZero() && edtCofins->Valor().isZero()) Aviso(QStringLiteral("Favor informar o valor de PIS/Cofins."));
    VerificaEdits({edtCodCredPis}, {QStringLiteral("Código do Crédito")});
    const QString cod = edtCodCredPis->text().trimmed();
    // There is one line per code. A known code is located and an unknown one gets a new line of
    // zeros, and both cases then write through grid->Row(), so Locate and Adicionar must leave the
    // row on that line. Including 101 with 10,00 and again with 25,00 leaves one line of 25,00:
    // the value is replaced, not added.
    if (!grid->Locate(2, cod)) grid->Adicionar({CurrToStr2(Currency()), CurrToStr2(Currency()), cod});
    grid->SetCells(0, grid->Row(), CurrToStr2(edtPis->Valor()));
    grid->SetCells(1, grid->Row(), CurrToStr2(edtCofins->Valor()));
    // Cleared for the next code, with the focus back on the first amount.
    edtCodCredPis->clear();
    edtPis->SetValor(Currency());
    edtCofins->SetValor(Currency());
    edtPis->setFocus();
}

void TFormFisco_CredAnt::btnApagarClick()
{
    // An empty grid is tested first, so no question is asked when there is nothing to delete.
    if (!grid->Vazia() && pergunta(QStringLiteral("Confirma exclusão do lançamento?"))) grid->ExcluirLinha();
}

void TFormFisco_CredAnt::btnLimparClick()
{
    if (!grid->Vazia() && pergunta(QStringLiteral("Deseja apagar os lançamento(s)?"))) grid->Limpar();
}

void TFormFisco_CredAnt::ProcessarRelat()
{
    VerificaEdits({edtAno}, {QStringLiteral("Ano")});
    tCreditosMes c;
    c.icms = edtCredICM->Valor();
    // Row 0 is the heading, so the lines start at 1. Only what is in the grid is saved: amounts
    // typed in the fields but not included take no part.
    for (int l = 1; l < grid->RowCount(); ++l)
        c.pisCofins << tCreditoPisCofins{StrToCurr2(grid->Cells(0, l)), StrToCurr2(grid->Cells(1, l)), grid->Cells(2, l).trimmed()};
    // The month's ICMS and its lines are written in one transaction, so a failure doesn't leave
    // half of them. The fields are cleared afterwards; if the saving throws, what the user typed
    // is still on the screen.
    ExecutaTransacaoFiscal([&] { GravaCreditosAnteriores(edtMes->currentIndex() + 1, edtAno->text().toInt(), c); });
    edtCredICM->SetValor(Currency());
    edtPis->SetValor(Currency());
    edtCofins->SetValor(Currency());
    edtCodCredPis->clear();
    grid->Limpar();
}

TFormFisco_CredAnt_CodCredPis::TFormFisco_CredAnt_CodCredPis(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFisco_CredAnt_CodCredPis"));
    setWindowTitle(QStringLiteral("4.3.6 - Tabela Código de Tipo de Crédito - Atualizada em 03/01/2012 "));
    auto *lay = new QVBoxLayout(this);
    arvore = NovoControle<QTreeWidget>(this, "arvore");
    arvore->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const tGrupoTipoCredito &g : TiposCreditoPisCofins()) {
        // Giving the tree as parent inserts the item at once, which setFirstColumnSpanned needs,
        // as Qt ignores it on an item outside a tree. The tree owns the groups and the groups own
        // their codes, so nothing is deleted by hand.
        auto *grupo = new QTreeWidgetItem(arvore, {g.titulo});
        grupo->setFirstColumnSpanned(true);
        for (const tTipoCreditoPisCofins &t : g.tipos) new QTreeWidgetItem(grupo, {t.codigo, t.descricao});
    }
    arvore->expandAll();
    arvore->resizeColumnToContents(0);
    arvore->setMinimumSize(560, 480);
    lay->addWidget(arvore);
    auto *fechar = new QPushButton(QStringLiteral("Esc - Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Stops Enter from pressing the button and closing the window while the user reads the table.
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(fechar);
    lay->addLayout(rodape);
}

// ---------------------------------------------------------------- ICMS apuration

TFormRelatFiscoRegistroApuracaoICMS::TFormRelatFiscoRegistroApuracaoICMS(const tApuracaoIcms &a, const QString &titulo, bool porEstado)
{
    SetTitulo(titulo);
    const QString subtotal = QStringLiteral("###,###,###,##0.00");
    // The field of the first column changes with the grouping; the comparisons below use this name
    // to tell it from the amount columns.
    const char *primeira = porEstado ? "uf" : "cfop";
    struct Col
    {
        const char *campo, *titulo;
        double x;
    };
    const QList<Col> colunas{{primeira, porEstado ? "Estado" : "Cód.\nFiscal", 0},
                             {"vcontabil", porEstado ? "Valor\nContábil" : "Valores\nContábeis", 22},
                             {"basecalc", "Base\nCálculo", 50},
                             {"tributo", porEstado ? "Valor\nICMS" : "Valor", 78},
                             {"isento", porEstado ? "Isentas/\nNão Trib." : "Isentas/\nNão Tribut.", 106},
                             {"outros", "Outros", 134},
                             {"ipi", "IPI", 162}};
    for (const Col &c : colunas) {
        // All but the first column are amounts. qstrcmp compares the text, since two equal
        // literals need not share an address.
        coluna(*this, c.campo, QString::fromUtf8(c.titulo), c.x, 26, qstrcmp(c.campo, primeira) != 0);
        // Finds the heading by the name coluna gave it and makes it two lines high for titles with
        // a line break; from 0.5 it reaches 8.5, inside the band's 9.
        if (TControleRelat *t = Controle(QStringLiteral("lbl") + QLatin1String(c.campo))) {
            t->quebra = true;
            t->ret.setHeight(8);
        }
    }
    bndCabecalho.Height = 9;
    bndDetalhe.Height = 5;
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("movto"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("lblMovto"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 190, 4));
    cab.fonte = RelFontePadrao(9, true);
    // The flag is captured by value because the text is worked out while printing. Anything other
    // than "E" in movto is headed as exits.
    cab.calculo = [porEstado](const RelContexto &ctx) {
        const bool entrada = ctx.valor(QStringLiteral("movto")).toString().trimmed() == QLatin1String("E");
        QString t = entrada ? QStringLiteral("E N T R A D A S") : QStringLiteral("S A Í D A S");
        if (!porEstado)
            t += entrada ? QStringLiteral("   Operações com Crédito de Imposto / Operações sem Crédito de Imposto")
                         : QStringLiteral("   Operações com Débito de Imposto / Operações sem Débito de Imposto");
        return t;
    };
    g.cabecalho.Height = 5;
    // The amount columns with their x, taken from the same table, so the sums stay under them.
    QList<QPair<const char *, double>> totais;
    for (const Col &c : colunas)
        if (qstrcmp(c.campo, primeira) != 0) totais << qMakePair(c.campo, c.x);
    // The origin lines depend on a CFOP, which the grouping by state doesn't show; that format
    // takes the single line of sums further down.
    if (!porEstado) {
        // one subtotal line per origin of the CFOP, then the totals
        const char *origensE[] = {"1.00 Do Estado", "2.00 Outros Estados", "3.00 Do Exterior"};
        const char *origensS[] = {"5.00 Para o Estado", "6.00 P/ outros Estados", "7.00 Para o Exterior"};
        double y = 0.5;
        Adiciona(g.rodape, QStringLiteral("lblSubtotais"), TipoControleRelat::Expressao,
                 QStringLiteral("IF(movto = 'E', 'Subtotais Entradas', 'Subtotais Saídas')"), QRectF(0, y, 60, 4))
            .fonte = RelFontePadrao(8, true);
        y += 4.5;
        // One footer serves both groups, so each line carries the two meanings and IF picks one
        // while printing. For k = 0 and vcontabil the sum is SUM(IF(cfop_i = IF(movto = 'E', 1,
        // 5), vcontabil, 0)): entries count rows with 1, exits rows with 5, and the other rows add
        // 0.
        for (int k = 0; k < 3; ++k) {
            const int digitoE = k + 1, digitoS = k + 5;
            TControleRelat &l = Adiciona(g.rodape, QStringLiteral("lblOrigem%1").arg(k), TipoControleRelat::Expressao,
                                         QStringLiteral("IF(movto = 'E', '%1', '%2')").arg(QString::fromUtf8(origensE[k]), QString::fromUtf8(origensS[k])),
                                         QRectF(0, y, 45, 4));
            l.fonte = RelFontePadrao(7);
            for (const auto &[campo, x] : totais) {
                TControleRelat &e = Adiciona(
                    g.rodape, QStringLiteral("expOrigem%1%2").arg(k).arg(QLatin1String(campo)), TipoControleRelat::Expressao,
                    QStringLiteral("SUM(IF(cfop_i = IF(movto = 'E', %1, %2), %3, 0))").arg(digitoE).arg(digitoS).arg(QLatin1String(campo)),
                    QRectF(x, y, 26, 4));
                e.mascara = subtotal;
                e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
                e.fonte = RelFontePadrao(7);
            }
            y += 4.5;
        }
        // Sums without a condition, so a row whose cfop_i fits none of the three lines above still
        // counts in the total.
        Adiciona(g.rodape, QStringLiteral("lblTotais"), TipoControleRelat::Rotulo, QStringLiteral("Totais"), QRectF(0, y, 22, 4)).fonte =
            RelFontePadrao(8, true);
        for (const auto &[campo, x] : totais) {
            TControleRelat &e = Adiciona(g.rodape, QStringLiteral("expTotal") + QLatin1String(campo), TipoControleRelat::Expressao,
                                         QStringLiteral("SUM(%1)").arg(QLatin1String(campo)), QRectF(x, y, 26, 4));
            e.mascara = subtotal;
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            e.fonte = RelFontePadrao(8, true);
        }
        // The lines stand at 0.5, 5, 9.5 and 14 and the totals at 18.5, which gives a height of
        // 23.5.
        g.rodape.Height = y + 5;
    } else {
        // The second mask leaves room for larger sums than the columns' own one.
        somas(*this, g.rodape, QStringLiteral("expGrupo"), totais, 26, subtotal);
        g.rodape.Height = 5;
    }

    // the summary: the figures of the apuration
    QList<QPair<QString, Currency>> linhas{
        {QStringLiteral("Débito do Imposto - Por Saídas/Prestações com Débito do Imposto"), a.debitos},
        {QStringLiteral("Crédito do Imposto - Por Entradas/Aquisições com Crédito do Imposto"), a.creditos},
        {QStringLiteral("Crédito Anterior"), a.creditoAnterior},
        {QStringLiteral("Estorno de Crédito"), a.estornoCredito},
        {QStringLiteral("Estorno de Débito"), a.estornoDebito},
        {QStringLiteral("Saldo Devedor (Débito menos Crédito)"), a.saldo()}};
    // With no FECP the summary has six lines and ends at the balance; with it the deduction and
    // the tax to pay are added, eight in all.
    if (a.fecp > Currency()) {
        linhas << qMakePair(QStringLiteral("Dedução - Adicional relativo ao FECP"), a.fecp);
        linhas << qMakePair(QStringLiteral("Imposto a Recolher"), a.aRecolher());
    }
    // Each line takes 5, so six lines leave y at 31 and the band 32 high, and eight lines give 41
    // and 42.
    double y = 1;
    int n = 0;
    for (const auto &[texto, valor] : linhas) {
        Adiciona(bndSumario, QStringLiteral("lblApuracao%1").arg(n), TipoControleRelat::Rotulo, texto, QRectF(0, y, 120, 4)).fonte =
            RelFontePadrao(8, true);
        // Fixed text and not an expression, because the amounts come from `a` and not from the
        // rows of the report's query.
        TControleRelat &v = Adiciona(bndSumario, QStringLiteral("edtApuracao%1").arg(n), TipoControleRelat::Rotulo, CurrToStr2(valor),
                                     QRectF(122, y, 40, 4));
        v.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        v.fonte = RelFontePadrao(8, true);
        y += 5;
        ++n;
    }
    bndSumario.Height = y + 1;
}

TFormFisco_ApuracaoICMS::TFormFisco_ApuracaoICMS(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_ApuracaoICMS"));
    setWindowTitle(QStringLiteral("Módulo Fiscal"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Relatório da Apuração do ICMS"), pnlCampos()));
    NovoPeriodo(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2");
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDt1);
    datas->addWidget(edtDt2);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    // Index 1 is the state grouping, the one ProcessarRelat tests for.
    boxAgrup = NovaLista(pnlCampos(), "boxAgrup", {QStringLiteral("CFOP"), QStringLiteral("Estado (UF)")});
    f->addRow(QStringLiteral("Agrupamento:"), boxAgrup);
}

void TFormFisco_ApuracaoICMS::ProcessarRelat()
{
    checaPeriodo(*this, edtDt1, edtDt2);
    const bool porEstado = boxAgrup->currentIndex() == 1;
    tApuracaoIcms a;
    // The apuration runs in a transaction and has to come first: the statement below is built from
    // its result. The same `a` supplies the summary, so detail and summary rest on one
    // calculation.
    ExecutaTransacaoFiscal([&] { a = ApuraIcms(edtDt1->Data(), edtDt2->Data()); });
    const tSqlLivro s = SqlApuracaoIcms(a, porEstado);
    TQuery &q = Dados().tQry2;
    // The row count isn't tested here: a period without movements still prints the summary with
    // the apuration's figures.
    SQL_Consulta(s.sql, s.params, &q);
    const QString periodo = edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto();
    TFormRelatFiscoRegistroApuracaoICMS r(a,
                                          (porEstado ? QStringLiteral("Resumo da Apuração do ICMS por Estado entre ")
                                                     : QStringLiteral("Registro de Apuração do ICMS entre ")) +
                                              periodo,
                                          porEstado);
    r.SetDataSet(q);
    r.Visualizar();
}

// ---------------------------------------------------------------- menu

void RegistraAcoesLivrosFiscais()
{
    // The forms are built when an action fires, not while the menu is set up. The actions go under
    // "nFis" and their numbers rise from 41 to 45 in the order they are registered.
    RegistraAcao(QStringLiteral("nFisRegs"), QStringLiteral("Registros de &Saída"), QStringLiteral("nFis"), 41,
                 [] { AbrirForm<TFormFisco_RegistroSaidaConsulta>(0, true); });
    RegistraAcao(QStringLiteral("nFiscoEmissaoRegFiscaisNFCe"), QStringLiteral("Emissao de Registros Fiscais - NFC-e"), QStringLiteral("nFis"),
                 42, [] { AbrirForm<TFormFiscoRelatRegistrosFiscaisNFCe>(0, true); });
    RegistraAcao(QStringLiteral("nFisRege"), QStringLiteral("Registros de &Entrada"), QStringLiteral("nFis"), 43,
                 [] { AbrirForm<TFormFisco_RegistroEntradaConsulta>(0, true); });
    RegistraAcao(QStringLiteral("nFisCredAnt"), QStringLiteral("Declaração de &Créditos Anteriores"), QStringLiteral("nFis"), 44,
                 [] { AbrirForm<TFormFisco_CredAnt>(0, true); });
    RegistraAcao(QStringLiteral("nFisApuraICM"), QStringLiteral("&Apuração do ICMS"), QStringLiteral("nFis"), 45,
                 [] { AbrirForm<TFormFisco_ApuracaoICMS>(0, true); });
}
