/*
 * A grid of buttons is built from one table, and each button name is mapped to a function that
 * runs a maintenance script. A click goes through Executa, which lets one script run at a time,
 * and then through roda, which looks the function up. The constructor fills the map in three steps
 * whose order matters: the scripts listed here, those added by InstalaScriptsReparos, and a notice
 * for buttons still without one. The free functions give scripts a common way to ask, show status
 * and report failure. The text viewer, file chooser and CSV dialog are installed from outside and
 * shared by the whole process.
 */
#include "maintenance/reparos/UnitScripts.h"

#include "maintenance/scripts/ScriptsCustos.h"
#include "maintenance/scripts/ScriptsPessoas.h"
#include "maintenance/scripts/ScriptsRazao.h"
#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/scripts/ScriptsUsuarios.h"
#include "maintenance/reparos/BotoesReparos.h"
#include "maintenance/reparos/UnitScriptAcertaSaldos.h"

#include "frame/forms/AbrirForm.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// Holds the installed viewer. Being a static inside a function, it is created on first use, so
// SetAbreArquivoTexto may be called at any point of start-up. It stays empty until then, and
// callers test it before the call.
std::function<void(const QString &)> &abreTexto()
{
    static std::function<void(const QString &)> f;
    return f;
}

// Replacement for the open dialog, called with the title and the expected file name; while it is
// empty, importa shows the Qt dialog.
std::function<QString(const QString &, const QString &)> &escolheArquivo()
{
    static std::function<QString(const QString &, const QString &)> f;
    return f;
}

std::function<QString()> &caminhoCsv()
{
    static std::function<QString()> f;
    return f;
}

// The buttons in tab order with their place (column, row) in the grid.
struct DefBotao
{
    // Both count from 1, so the constructor subtracts 1 before it indexes kEsquerdas and kTopos.
    int coluna, linha;
    const char *nome, *caption;
};
// The order of the rows sets the tab order and the place is set by the numbers alone, so the two
// can differ: Button8 follows Button7 in tab order but sits in column 4, row 8. The name is also
// the key of the script, so a renamed button needs the same change where its script is defined.
const DefBotao kBotoes[] = {
    {1, 1, "btnCpfCgcCliRepetido", "CPF/CNPJ de Clientes Repetidos"},
    {1, 2, "btnGenerosItens", "Atualizar lista Gênero Itens (SPED)"},
    {1, 3, "Button1", "Atualizar Subtotal VENDAI"},
    {1, 4, "btnCodVinculado", "Atualizar CodVinculado"},
    {1, 5, "btnAtuUserCredencial", "Atualiza Usuários Credenciais"},
    {1, 6, "btnPlaconDefault", "Plano de Contas Default"},
    {1, 7, "Button2", "Conversão CST x CSOSN"},
    {1, 8, "Button14", "Enviar Vendedor de Dav>Venda"},
    {2, 1, "btnAcertoBaseDepositos", "Acerto Base Depositos"},
    {2, 2, "Button3", "Atualizar Ultreg"},
    {2, 3, "btnIcmsInterUF", "Montar Tab Padrão ICMS Inter."},
    {2, 4, "btnSaldoCxGerencial", "Geração Saldos \"Cx. Gerencial\""},
    {2, 5, "Button4", "Preenche campos vazio ReducZ."},
    {2, 6, "btnMesclaCliFor", "Mesclar Fornecedores X Clientes"},
    {2, 7, "btnPisCofins", "Montar tab. padrão  PIS/Cofins"},
    {2, 8, "BtnAjustaHistCusto", "Ajustar Histórico de Custo"},
    {3, 1, "Button5", "Assinatura Estoque"},
    {3, 2, "btnMesclaTransport", "Mesclar Transportadora X Clientes"},
    {3, 3, "Button6", "Duplicidade fc_ecfops"},
    {3, 4, "Button7", "Atualizar Venda com base no DAV"},
    {4, 8, "Button8", "Importa Tributos EAN - ICMS"},
    {3, 6, "btnAtuDataUltCompraVe", "Atualizar Últ. Compra/Vnd Estoque"},
    {3, 7, "btnAcertaSaldo", "Acerta Saldo de Estoque"},
    {3, 8, "Button15", "Código X"},
    {4, 1, "btnAcertaProdsaldo", "Acerta Saldo PRODSALDO"},
    {3, 5, "Button9", "Gera Digito Verif. do Cod. Barras "},
    {4, 2, "Button10", "Acerta campos CNPJ/CEP em Cli."},
    {4, 3, "Button11", "Prefixo BO p/ Boletos a Receber"},
    {4, 4, "Button12", "Imporatr arquivo AVON"},
    {4, 5, "btnAjsutaDescAcresPedVenda", "Ajustar Desc./Acr. Pedidos Venda"},
    {4, 7, "Button13", "Exp. Tributos ICMS/PISCOFINS"},
    {4, 6, "btnRecalCusto", "Recalcular Custo em Compras"},
    {1, 9, "btnAcertaComServ", "Acertar Comissões Serviço"},
    {2, 9, "btnMontaTabNatRec", "Monta tab. Nat. Rec. Pis/Cofins"},
    {3, 9, "Button18", "Acerta arredondamento em vendas"},
    {4, 9, "Button19", "Importa Tributos EAN - PISCOFNS"},
    {1, 10, "Button16", "Monta Códigos CEST"},
    {4, 10, "Button17", "Importa Tributos EAN - NCM/CEST"},
    {2, 10, "Button20", "Monta TEF ADMC"},
    {3, 10, "btnPlanosDeConta", "Importar Plano de Contas FOCUS"},
    {1, 11, "Button21", "Ajustar tabela TEF/ADMC"},
    {2, 11, "Button22", "Limpa Dados"},
    {3, 11, "BtnInativarProdutos", "Inativar produtos"},
    {4, 11, "Button23", "Ajuste Promoção imp. no DAV"},
    {1, 12, "btnCustoPorFilial", "Aplicar Custo/Venda por Filial"},
    {2, 12, "btnPrecoEmbFil", "Preço das embalagens por Filial"},
};
// Left edges of the four columns and, below, top edges of the twelve rows, in pixels. A button in
// a thirteenth row needs a new entry in kTopos first, since the index is not checked.
const int kEsquerdas[] = {8, 191, 374, 563};
const int kTopos[] = {8, 40, 71, 102, 133, 164, 195, 226, 257, 287, 314, 345};

// The three EAN imports differ only in the type, which gives the expected file name. That name is
// offered as the starting choice and is also the only pattern of the dialog's filter.
void importa(ImportacaoEan tipo)
{
    const QString nome = ArquivoImportacaoEan(tipo);
    QString arquivo;
    if (escolheArquivo()) arquivo = escolheArquivo()(QStringLiteral("Seleção de arquivo .TXT"), nome);
    else
        arquivo = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Seleção de arquivo .TXT"), DiretorioAplicacao() + u'/' + nome,
                                               QStringLiteral("Arquivo texto (%1)").arg(nome));
    ImportaTributosEan(tipo, arquivo, DiretorioAplicacao());
    Alo(QStringLiteral("Processamento concluido."));
}

} // namespace

std::function<void()> ScriptConfirmado(const QString &questao, const QString &espera, std::function<void()> acao,
                                       const QString &pronto)
{
    // Everything is captured by value because the returned function is kept in the script map and
    // runs long after the arguments are gone.
    return [questao, espera, acao = std::move(acao), pronto] {
        // An empty question skips the confirmation; a refusal ends the script before the status
        // window opens and without the final message.
        if (!questao.isEmpty() && !pergunta(questao)) return;
        {
            // The block closes the status window before `pronto` is said. If `acao` throws, the
            // window closes as well, but `pronto` is skipped and the exception goes on to the
            // caller.
            MsgStatusEscopo status(espera);
            acao();
        }
        Alo(pronto);
    };
}

void PassaFalhaDoScript(const std::function<void()> &script, bool tambemRecusas)
{
    try {
        // Both handlers rethrow with a bare throw, so the caller still gets the original exception
        // with its own type and text. EAbort is caught first because it passes in silence unless
        // `tambemRecusas` is set, while other failures show the message.
        script();
    } catch (const EAbort &) {
        if (tambemRecusas) MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
}

void numaTransacaoSoComAviso(const std::function<void()> &script)
{
    // The scope covers the whole function, so unlike in ScriptConfirmado the final message is said
    // while the status is still in force.
    MsgStatusEscopo status(QStringLiteral("Aguarde..."));
    try {
        script();
    } catch (const EAbort &) {
        // An EAbort is passed on without a message, unlike the other failures caught below.
        throw;
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        // The original exception is replaced by an abort, so its text does not reach the outer
        // handler and the user sees just the message above.
        Abort();
    }
    Alo(QStringLiteral("Concluído."));
}

void TFormScripts::SetAbreArquivoTexto(std::function<void(const QString &)> abre) { abreTexto() = std::move(abre); }
void TFormScripts::AbreArquivoTexto(const QString &caminho)
{
    if (abreTexto()) abreTexto()(caminho);
}
void TFormScripts::SetCaminhoArquivoCsv(std::function<QString()> caminho) { caminhoCsv() = std::move(caminho); }
QString TFormScripts::CaminhoArquivoCsv()
{
    if (!caminhoCsv()) Aviso(QStringLiteral("Função indisponível neste momento."));
    return caminhoCsv()();
}
void TFormScripts::SetEscolheArquivo(std::function<QString(const QString &, const QString &)> escolhe)
{
    escolheArquivo() = std::move(escolhe);
}

// Buttons come first because the last step of the script map walks botoes_. The map is then
// filled, completed by InstalaScriptsReparos and closed with the notice for buttons left over.
TFormScripts::TFormScripts(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormScripts"));
    setWindowTitle(QStringLiteral("Scripts de Comando"));
    setFixedSize(751, 427);
    QWidget *anterior = nullptr;
    for (const DefBotao &d : kBotoes) {
        auto *b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.nome));
        // For example, btnGenerosItens at column 1, row 2 gets x = 8 and y = 40, and Button8 at
        // column 4, row 8 gets x = 563 and y = 226.
        b->setGeometry(kEsquerdas[d.coluna - 1], kTopos[d.linha - 1], 177, 25);
        // In a Qt dialog Enter can press an auto-default button, which here would start a script.
        b->setAutoDefault(false);
        // Each button is chained to the one before it, so the tab order follows the table even
        // where the grid position jumps.
        if (anterior) setTabOrder(anterior, b);
        anterior = b;
        botoes_ << b;
        // Keys are in lower case so that Botao finds a button whatever the case of the name.
        // scripts_ keeps the exact name, so a key there must match the object name letter by
        // letter.
        porNome_.insert(b->objectName().toLower(), b);
        const QString nome = b->objectName();
        // The name is captured by value for each button. ExecutaProtegido stands around the run,
        // so that what a script throws is met there and not in Qt's signal code.
        connect(b, &QPushButton::clicked, this, [this, nome] { ExecutaProtegido([this, nome] { Executa(nome); }); });
    }
    lblStatus = new QLabel(QStringLiteral("lblStatus"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(8, 392, 482, 23);
    lblStatus->setWordWrap(true);

    const QString pasta = DiretorioAplicacao();
    auto indisponivel = [] { Aviso(QStringLiteral("Função indisponível neste momento.")); };
    // This assignment replaces the whole map, so scripts added with DefineScript before this point
    // would be lost.
    scripts_ = {
        {QStringLiteral("btnIcmsInterUF"), [] { numaTransacaoSoComAviso(MontaIcmsInterUF); }},
        {QStringLiteral("btnGenerosItens"),
         ScriptConfirmado(QStringLiteral("Confirma operação?"),
                          QStringLiteral("Aguarde..."),
                          [] { MontaGenerosItens([](const QString &t) { MsgStatus(t); }); },
                          QStringLiteral("Concluído."))},
        {QStringLiteral("Button20"), [] { numaTransacaoSoComAviso(MontaTefAdmc); }},
        {QStringLiteral("Button16"),
         [] {
             // The question is asked before numaTransacaoSoComAviso, so the status window does not
             // appear when the user refuses.
             if (!pergunta(QStringLiteral("Confirma?"))) return;
             numaTransacaoSoComAviso(MontaCodigosCest);
         }},
        {QStringLiteral("btnMontaTabNatRec"),
         [] {
             MontaNaturezaReceita();
             Alo(QStringLiteral("Concluído."));
         }},
        {QStringLiteral("Button21"),
         [pasta] {
             QString arquivo;
             AjustaTefAdmc(pasta, &arquivo);
             // The script reports through `arquivo` whether there is a file to show; with an empty
             // path or no viewer installed, only the final message appears.
             if (!arquivo.isEmpty() && abreTexto()) abreTexto()(arquivo);
             Alo(QStringLiteral("Concluído com Êxito!"));
         }},
        {QStringLiteral("btnPisCofins"),
         [] {
             MontaPisCofinsPadrao();
             Alo(QStringLiteral("Concluído."));
         }},
        {QStringLiteral("Button13"),
         [pasta] {
             ExportaTributosEan(pasta);
             Alo(QStringLiteral("Arquivo expotado com sucesso em: ") + pasta);
         }},
        {QStringLiteral("Button17"), [] { importa(ImportacaoEan::Ncm); }},
        {QStringLiteral("Button19"), [] { importa(ImportacaoEan::PisCofins); }},
        {QStringLiteral("Button8"), [] { importa(ImportacaoEan::Icms); }},
        {QStringLiteral("btnAtuUserCredencial"), [this] { AtualizaCredenciaisUsuarios([this](const QString &t) { Status(t); }); }},
        {QStringLiteral("Button5"),
         [this] {
             AssinaProdutos([this](const QString &t) { Status(t); });
             Alo(QStringLiteral("Concluído."));
         }},
        {QStringLiteral("Button9"),
         [] {
             Alo(QStringLiteral("Pega todos os cod. de barras com 12 digitos e que começam com 2 ou 3 e atualiza com o digito verificador."));
             CompletaDigitoCodigosBarras();
             Alo(QStringLiteral("Colcluído"));
         }},
        {QStringLiteral("Button3"),
         ScriptConfirmado(QString(),
                          QString(),
                          [] { AtualizaUltreg([](const QString &t) { MsgStatus(t); }); },
                          QStringLiteral("Concluído."))},
        {QStringLiteral("btnAcertaSaldo"), [] { AbrirForm<TFormScriptAcertaSaldo>(0, true); }},
        {QStringLiteral("BtnInativarProdutos"), [] { AbrirForm<TFormInativarProdutos>(0); }},
        {QStringLiteral("btnCodVinculado"), [this] { AtualizaCodVinculado([this](const QString &t) { Status(t); }); }},
        {QStringLiteral("Button15"),
         [] {
             if (!pergunta(QStringLiteral("Confirma?"))) return;
             {
                 MsgStatusEscopo status(QStringLiteral("Processando código x..."));
                 // PassaFalhaDoScript shows the failure message and throws again, so the success
                 // message below is not reached. A refusal by EAbort passes without that message,
                 // as `tambemRecusas` is left false.
                 PassaFalhaDoScript(MarcaCodigoX);
             }
             Alo(QStringLiteral("Concluído com sucesso."));
         }},
        // the person register
        {QStringLiteral("btnCpfCgcCliRepetido"),
         ScriptConfirmado(QStringLiteral("Objetivo: Vasculha o cadastro de clientes em busca de CPF/CNPJ repetidos e lança as Vendas e "
                                         "Contas a Receber para o código mais antigo do registro.\nDeseja continuar?"),
                          QStringLiteral("Aguarde, processando..."),
                          [] { UneClientesCpfCnpjRepetido(); },
                          QStringLiteral("Processo concluído."))},
        {QStringLiteral("btnMesclaCliFor"),
         [this] {
             if (!pergunta(QStringLiteral("Esta operação NÃO poderá ser desfeita!\nFaça um backup da base de dados, será a única forma "
                                          "de voltar ao método atual.\nSe não houver certeza do que está fazendo, aborte a operação "
                                          "imediatamente.\n\n--\nPodemos continuar?")))
                 return;
             // The destructor clears the status line however the script ends, by exception too. It
             // is declared after the question, so a refusal does not touch the line.
             struct LimpaStatus { TFormScripts *f; ~LimpaStatus() { f->Status(QString()); } } limpa{this};
             MesclaFornecedoresClientes([this](const QString &t) { Status(t); });
             Alo(QStringLiteral("Concluído."));
         }},
        {QStringLiteral("btnMesclaTransport"),
         ScriptConfirmado(QString(),
                          QStringLiteral("Aguarde..."),
                          [] { MesclaTransportadorasClientes(); },
                          QStringLiteral("Concluído."))},
        {QStringLiteral("Button10"),
         [this] {
             struct Fim { TFormScripts *f; ~Fim() { f->Status(QStringLiteral(" Concluído...")); } } fim{this};
             AcertaDocumentosClientes([this](const QString &t) { Status(t); });
         }},
        {QStringLiteral("Button14"),
         ScriptConfirmado(QStringLiteral("O script atualizará a tabela de vendas para que o vendedor seja o mesmo do DAV vinculado.\n"
                                         "Obs.: Operação não gera LOG e nem poderá ser desfeita.\n\nDeseja continuar?"),
                          QStringLiteral("Aguarde..."),
                          [] { CopiaVendedorDavParaVenda(); },
                          QStringLiteral("Concluído."))},
        // costs and prices
        {QStringLiteral("btnCustoPorFilial"),
         ScriptConfirmado(QStringLiteral("Confirma a operação?"),
                          QStringLiteral("Aguarde..."),
                          [] { AplicaCustoVendaPorFilial(); },
                          QStringLiteral("Concluido com Sucesso!"))},
        {QStringLiteral("btnPrecoEmbFil"),
         ScriptConfirmado(QStringLiteral("Confirma a operação?"),
                          QStringLiteral("Aguarde..."),
                          [] { AplicaPrecoEmbalagensPorFilial(); },
                          QStringLiteral("Concluido com Sucesso!"))},
        {QStringLiteral("btnRecalCusto"),
         ScriptConfirmado(QStringLiteral("O procedimento a seguir recalcula o custo dos itens com base no último documento recebido em "
                                         "compra.\nDeseja continuar?\n\nObs.: Operação não poderá ser desfeita."),
                          QStringLiteral("Aguarde..."),
                          [] { RecalculaCustoEmCompras([](const QString &t, int p) { MsgStatus(t, p); }); },
                          QStringLiteral("Concluído."))},
        {QStringLiteral("Button12"), [] { ImportaPrecosAvon(CaminhoArquivoCsv()); }},
        // the stock ledger repairs
        {QStringLiteral("btnAcertaProdsaldo"),
         [pasta] { AcertaSaldoProdsaldo(SessaoAtual().codFilial, pasta + QStringLiteral("/log_acerto.txt")); }},
        {QStringLiteral("btnAcertoBaseDepositos"),
         [this] {
             struct LimpaStatus { TFormScripts *f; ~LimpaStatus() { f->Status(QString()); } } limpa{this};
             Status(QStringLiteral("Executando..."));
             AcertaBaseDepositos();
             // Cleared by hand here so that "Executando..." is already gone while the final
             // message is open; the destructor covers the case where the script throws.
             limpa.f->Status(QString());
             Alo(QStringLiteral("Concluído."));
         }},
        {QStringLiteral("BtnAjustaHistCusto"),
         [] {
             if (!pergunta(QStringLiteral("Confirma correção do histórico de custo?"))) return;
             // Opened after the question, so the status is not shown while the user decides; it
             // lasts until the script returns or throws.
             MsgStatusEscopo status(QStringLiteral("Acessando base de dados..."));
             AjustaHistoricoCusto([](const QString &t, int p) { MsgStatus(t, p); });
         }},
        {QStringLiteral("btnAtuDataUltCompraVe"),
         [] {
             MsgStatusEscopo status;
             AtualizaDatasUltimaCompraVenda([](const QString &t) { MsgStatus(t); });
         }},
        // the two buttons without a script
        {QStringLiteral("btnAjsutaDescAcresPedVenda"), [] {}},
        {QStringLiteral("Button18"), [] {}},
    };
    // Must follow the assignment above and precede the loop below: DefineScript inserts into the
    // map, and an insert replaces an entry with the same name.
    InstalaScriptsReparos(*this);
    // Only names missing from the map get the notice. A button mapped to an empty function counts
    // as present, so its click does nothing and says nothing.
    for (QPushButton *b : botoes_)
        if (!scripts_.contains(b->objectName())) scripts_.insert(b->objectName(), indisponivel);
}

void TFormScripts::FormShow()
{
    TFormPadrao::FormShow();
    // Replaces the text "lblStatus" that the constructor gave the label.
    Status(QString());
    // The configuration is read at each show, so a change takes effect when the form is shown
    // again. The packaging price needs both settings: with cost by branch on and packaging by item
    // off, just btnCustoPorFilial is enabled.
    const bool porFilial = tConfig::CompraCustoPorFilial();
    Botao(QStringLiteral("btnCustoPorFilial"))->setEnabled(porFilial);
    Botao(QStringLiteral("btnPrecoEmbFil"))->setEnabled(porFilial && tConfig::EstEmbalagemPorItem());
}

void TFormScripts::Status(const QString &texto)
{
    lblStatus->setText(texto);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Clicks and direct calls both come here. True means that the script was run, even if the user
// answered no to its question; an exception from the script passes through to the caller.
bool TFormScripts::Executa(const QString &botao)
{
    // Scripts open message windows and process events, so a second call can arrive while the first
    // is still on the stack.
    if (executando_) return false;
    QPushButton *b = Botao(botao);
    if (!b || !b->isEnabled()) return false;
    executando_ = true;
    // no second script while one runs: every button waits
    QList<QPushButton *> ligados;
    // Only buttons that are enabled now are remembered. Those FormShow disabled by configuration
    // are not in the list and so stay disabled afterwards.
    for (QPushButton *x : botoes_)
        if (x->isEnabled()) {
            ligados << x;
            x->setEnabled(false);
        }
    struct Restaura
    {
        TFormScripts *f;
        QList<QPushButton *> ligados;
        // Runs when Executa is left, also by an exception; otherwise a failed script would leave
        // the form with its buttons disabled and refusing every later run.
        ~Restaura()
        {
            for (QPushButton *x : ligados) x->setEnabled(true);
            f->executando_ = false;
        }
    } restaura{this, ligados};
    // The button's own name is passed, not the argument: Executa("button3") finds the button, but
    // the script is stored under "Button3".
    roda(b->objectName());
    return true;
}

void TFormScripts::roda(const QString &nome)
{
    const auto it = scripts_.constFind(nome);
    // A name without an entry does nothing. The constructor gives every button an entry, so this
    // does not occur for names that come through Executa.
    if (it != scripts_.constEnd()) (*it)();
}
