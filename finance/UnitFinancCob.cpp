/*
 * Manages the customers under collection of the session's branch, in three windows that share no
 * state except the stored collection set. The first lists the set, shows one customer's debts and
 * removes a customer; the second generates the set from a range of due dates and a holder. The
 * third gathers customers in a grid and produces letters or labels for them, so it depends on a
 * set already generated. The selection and storage rules sit in the functions called from here;
 * these classes check input, call them and refresh what is shown.
 */
#include "finance/UnitFinancCob.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>


// ---- consult --------------------------------------------------------------------

TFormFinancCob::TFormFinancCob(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancCob"));
    setWindowTitle(QStringLiteral("Contas a Receber - Cobrança"));
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Contas a Receber - Módulo de Cobrança"));
    g->addWidget(titulo, 0, 0, 1, 3);
    btnClientes = NovoBotaoProtegido(p, "btnClientes", QStringLiteral("Visualizar os Clientes contidos nos Registros de Cobrança"),
                        [this] { btnClientesClick(); });
    btnCarta = NovoBotaoProtegido(p, "btnCarta", QStringLiteral("Emissão da carta/etiqueta."), [] { AbrirForm<TFormFinancCobEmissaoCarta>(1); });
    btnConfiguracao = NovoBotaoProtegido(p, "btnConfiguracao", QStringLiteral("Configuração da Carta"), [this] { btnConfiguracaoClick(); });
    g->addWidget(btnClientes, 1, 0);
    g->addWidget(btnCarta, 1, 1);
    g->addWidget(btnConfiguracao, 1, 2);
    btnApagar = NovoBotaoProtegido(this, "btnApagar", QStringLiteral("Apagar Cliente da Cobrança."), [this] { btnApagarClick(); });
    // The button joins the navigation bar that the base form built, so toolBar_Nav and its layout
    // must exist before this line.
    Controle("toolBar_Nav")->layout()->addWidget(btnApagar);
    if (auto *f5 = Controle<QPushButton>("btnF5"))
        connect(f5, &QPushButton::clicked, this, [this] {
            ExecutaProtegido([this] {
                AbrirForm<TFormFinancCobNovo>(1);
                // The list is read again only when a result is already on display; with none there
                // is nothing to bring up to date.
                if (EmResultado()) refreshInterno(true);
            });
        });
    if (auto *f6 = Controle<QPushButton>("btnF6"))
        connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnDebitosClick(); }); });
    SetCamposTotais(QStringLiteral("VALOR"));
}

void TFormFinancCob::btnClientesClick()
{
    QList<QPair<QString, QVariant>> p;
    // The call returns the SQL text and fills p with the values it refers to, so the two must
    // reach ConsultaSQL together.
    const QString sql = SqlClientesCobranca(SessaoAtual().codFilial, p);
    SetTituloRelatorio(QStringLiteral("Clientes contidos nos Registros de Cobrança"));
    ConsultaSQL(sql, true, p);
}

void TFormFinancCob::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // Captions and formats belong to the fields of the open query, so they are applied after each
    // opening and not once in the constructor.
    RotulaCampos(tQry, {{"resp", "Cliente"}, {"NOME", "Nome"}, {"VALOR", "Valor"}});
    FormataCampos(tQry, {"VALOR"}, QStringLiteral("#,##0.00"));
}

void TFormFinancCob::btnDebitosClick()
{
    // The debts are those of the row under the cursor, so without a result or a row the key does
    // nothing.
    if (!EmResultado() || tQry.IsEmpty()) return;
    // d is declared before the window that shows it and is therefore destroyed after it; the
    // reverse order would leave the window on a dead query.
    TQuery d;
    if (!DebitosCobranca(tQry.FieldByName(QStringLiteral("resp")).AsInteger(), SessaoAtual().codFilial, &d))
        Aviso(QStringLiteral("Registro não encontrado."));
    FormataCampos(d, {"valor", "valorab", "Juros", "Total"}, QStringLiteral("#,##0.00"));
    const QString titulo = QStringLiteral("Documentos para Cobrança de ") + tQry.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    TFormConsulta f(d, titulo, this);
    f.SetImpressao(titulo, QStringLiteral("VALORAB;JUROS;TOTAL"));
    Dialogos::Executa(f);
}

void TFormFinancCob::btnApagarClick()
{
    if (!EmResultado() || tQry.IsEmpty()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do cliente da cobrança?"))) Abort();
    // The customer is taken from the current row before the removal, since the refresh that
    // follows reopens the list and moves away from that row.
    const int cliente = tQry.FieldByName(QStringLiteral("resp")).AsInteger();
    RetiraClienteCobranca(cliente, SessaoAtual().codFilial);
    refreshInterno(true);
}

void TFormFinancCob::btnConfiguracaoClick() { Alo(AjudaCartaCobranca()); }

// ---- collection set ---------------------------------------------------------------

TFormFinancCobNovo::TFormFinancCobNovo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCobNovo"));
    setWindowTitle(QStringLiteral("Contas a Receber"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Geração do Registro de Cobrança"));
    g->addWidget(titulo, 0, 0, 1, 4);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtPortador = NovoEditDigitos(p, "edtPortador", 4);
    lblPortador = NovoPainel(p, "lblPortador", 160);
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Vencimento Inicial/Final:"), {edtDt1, edtDt2}}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Portador (0 - Geral):"), {edtPortador, lblPortador}, 2}});
    edtPortador->setText(QStringLiteral("0"));
    AoSairProtegido(edtPortador, [this] { edtPortadorExit(); });
    // Setting the text does not fire the exit handler, so it is called once by hand; the label
    // then reads " Geral" for the initial 0.
    edtPortadorExit();
}

void TFormFinancCobNovo::edtPortadorExit()
{
    const int c = StrToInt2(edtPortador->text());
    // Code 0 stands for every holder and has no name to look up, so it gets a fixed text.
    lblPortador->setText(c == 0 ? QStringLiteral(" Geral") : NomeCadastroFinanc(QStringLiteral("portador"), c));
}

void TFormFinancCobNovo::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Vencimento Inicial"), QStringLiteral("Vencimento Final")});
    // An empty holder is refused, so a run for all holders needs the 0 to be in the field.
    if (edtPortador->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Portador (0 - Geral)\"."));
    MsgStatus(QStringLiteral("Aguarde, inicializando transação..."));
    const int n = GerarRegistroCobranca(SessaoAtual().codFilial, edtDt1->Data(), edtDt2->Data(), StrToInt2(edtPortador->text()));
    MsgStatus();
    Alo(QStringLiteral("Processamento de cobrança concluído em ") + QString::number(n) + QStringLiteral(" registro(s)."));
    close();
}

// ---- letters and labels ------------------------------------------------------------

namespace {
// Column positions of the customer grid, in the order used by SetColunas and by both Adicionar
// calls in btnIncluirClick; Clientes reads the rows back through them.
enum ColCarta { cCodigo, cNome, cCpf };
}

TFormFinancCobEmissaoCarta::TFormFinancCobEmissaoCarta(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCobEmissaoCarta"));
    setWindowTitle(QStringLiteral("Contas a Receber - Módulo de Cobrança"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Emissão de Carta/Etiqueta para Cobrança."));
    g->addWidget(titulo, 0, 0, 1, 5);
    edtCliente = NovoEditDigitos(p, "edtCliente", 6);
    lblNome = NovoPainel(p, "lblNome", 220);
    lblCpf = NovoPainel(p, "lblCpf", 120);
    auto *incluir = NovoBotaoProtegido(p, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Cliente (0 - Todos):"), {edtCliente, lblNome, lblCpf}}, {{}, {incluir}}});
    grdClientes = NovoControle<tGrade>(p, "grdClientes");
    grdClientes->SetColunas({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ")});
    g->addWidget(grdClientes, 2, 0, 1, 5);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(NovoBotaoProtegido(p, "btnF2", QStringLiteral("F2 - Pesquisar"), [this] { btnPesquisarClick(); }));
    botoes->addWidget(NovoBotaoProtegido(p, "btnF3", QStringLiteral("F3 - Apagar"), [this] { btnApagarClick(); }));
    botoes->addWidget(NovoBotaoProtegido(p, "btnEtiquetas", QStringLiteral("Etiquetas"), [this] { btnEtiquetasClick(); }));
    g->addLayout(botoes, 3, 0, 1, 5);
    auto *la = new QLabel(QStringLiteral("Arquivo de Configuração do Layout:"), p);
    edtArquivo = NovoEdit(p, "edtArquivo", 500);
    la->setBuddy(edtArquivo);
    g->addWidget(la, 4, 0, 1, 2);
    g->addWidget(edtArquivo, 5, 0, 1, 4);
    auto *arq = NovoBotaoProtegido(p, "btnArquivo", QStringLiteral("..."), [this] { btnArquivoClick(); });
    arq->setAccessibleName(QStringLiteral("Selecionar arquivo"));
    g->addWidget(arq, 5, 4);
    AoSairProtegido(edtCliente, [this] { edtClienteExit(); });
}

void TFormFinancCobEmissaoCarta::edtClienteExit()
{
    // Both labels are emptied first, so an empty code shows nothing and code 0 does not keep the
    // previous customer's CPF/CNPJ beside " Geral".
    lblNome->clear();
    lblCpf->clear();
    if (edtCliente->text().trimmed().isEmpty()) return;
    const int c = StrToInt2(edtCliente->text());
    if (c == 0) {
        lblNome->setText(QStringLiteral(" Geral"));
        return;
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, cpfcgc FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), c}}, &q);
    lblNome->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblCpf->setText(q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed());
}

void TFormFinancCobEmissaoCarta::btnIncluirClick()
{
    VerificaEdits({edtCliente}, {QStringLiteral("Cliente")});
    const int c = StrToInt2(edtCliente->text());
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    // fecha lives until the method ends, so its destructor runs on every way out, the early return
    // and the exceptions included; no other line here ends the status message.
    MsgStatusEscopo fecha;
    const int filial = SessaoAtual().codFilial;
    if (c == 0) {
        const QList<tClienteCarta> todos = ClientesEmCobranca(filial);
        if (todos.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
        // Asking for all customers replaces the list, so those added singly before do not appear
        // twice. The grid is emptied only once the set is known to have customers, which leaves it
        // as it was when the search finds none.
        grdClientes->Limpar();
        for (const tClienteCarta &t : todos) grdClientes->Adicionar({QString::number(t.codigo), t.nome, t.cpfCgc});
        return;
    }
    // The search uses the converted number, not the typed text, because that is what the column
    // holds: "0012" is looked for as "12".
    if (grdClientes->Locate(cCodigo, QString::number(c))) Aviso(QStringLiteral("Cliente já informado."));
    // A customer with a balance of zero or less in the branch's collection gets no letter.
    if (DebitoEmCobranca(c, filial) <= Currency()) Aviso(QStringLiteral("Não foi encontrado débito em cobrança para o cliente informado."));
    // The labels become the cells of the new row, so they are refreshed for the current code just
    // before being read.
    edtClienteExit();
    grdClientes->Adicionar({QString::number(c), lblNome->text(), lblCpf->text()});
}

void TFormFinancCobEmissaoCarta::btnPesquisarClick()
{
    QString nome;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o nome do cliente: "), nome) || nome.trimmed().isEmpty())
        Aviso(QStringLiteral("Nome não informado."));
    // Matches the start of the name without regard to case: "mar" stops at "MARIA" but not at "ANA
    // MARIA". The scan begins at the first row each time, so repeating a search returns to the
    // same customer, and with no match the selected row stays.
    for (int i = 1; i < grdClientes->RowCount(); ++i)
        if (grdClientes->Cells(cNome, i).startsWith(nome.trimmed(), Qt::CaseInsensitive)) {
            grdClientes->SetRow(i);
            return;
        }
}

void TFormFinancCobEmissaoCarta::btnApagarClick()
{
    if (grdClientes->Vazia()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão?"))) return;
    grdClientes->ExcluirLinha();
}

void TFormFinancCobEmissaoCarta::btnArquivoClick()
{
    const QString a = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo de configuração da carta de cobrança"),
                                                 QStringLiteral("RTF (*.rtf *.RTF)"));
    // Cancelling the file choice returns an empty text, and the path already in the field is kept.
    if (!a.isEmpty()) edtArquivo->setText(a);
}

QList<tClienteCarta> TFormFinancCobEmissaoCarta::Clientes() const
{
    QList<tClienteCarta> l;
    for (int i = 1; i < grdClientes->RowCount(); ++i) {
        const int c = StrToInt2(grdClientes->Cells(cCodigo, i));
        // Rows without a positive customer code are left out, so a blank grid row never becomes a
        // letter or a label.
        if (c > 0) l.append({c, grdClientes->Cells(cNome, i), grdClientes->Cells(cCpf, i)});
    }
    return l;
}

void TFormFinancCobEmissaoCarta::btnEtiquetasClick()
{
    const QList<tClienteCarta> c = Clientes();
    if (c.isEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    // The label window takes its lines from this global list, so it is filled before the window is
    // created.
    Etiq_ListaAvulso = LinhasEtiquetasCobranca(c);
    // Empties the global list on leaving, by exception too. Being declared before f it is
    // destroyed after it, so the window never loses its lines while it exists.
    struct Limpa { ~Limpa() { Etiq_ListaAvulso.clear(); } } limpa;
    TFormEtiq_Avulso f(this);
    f.SetTag(1);
    Dialogos::Executa(f);
}

void TFormFinancCobEmissaoCarta::ProcessarRelat()
{
    const QList<tClienteCarta> c = Clientes();
    if (c.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Refuses an empty path and a folder as well as a missing file. The focus is set before the
    // warning because nothing after Aviso is expected to run.
    if (!QFileInfo(edtArquivo->text().trimmed()).isFile()) {
        edtArquivo->setFocus();
        Aviso(QStringLiteral("Arquivo de configuração de carta não encontrado."));
    }
    TFormFinancCobRelat::Emite(edtArquivo->text().trimmed(), c, SessaoAtual().codFilial);
}

QString TFormFinancCobRelat::Emite(const QString &modelo, const QList<tClienteCarta> &clientes, int filial)
{
    return GerarCartasCobranca(modelo, clientes, filial);
}
