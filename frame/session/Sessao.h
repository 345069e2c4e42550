// The state of the logged-in run: who works, in which branch, for which firm,
// in which mode, plus the start-up values read once from the settings. Set at
// start-up and login, read everywhere; plain data so tests can set it.
#pragma once

#include "frame/core/Currency.h"
#include "frame/session/Contribuinte.h"

#include <QString>
#include <functional>

// Values read once from the settings at start-up and kept for the run.
struct ValoresIniciais
{
    bool estExibeQuantConAux = false;        // Est_exibeQuantConAux
    bool estExibeQuantConAuxTotFil = false;  // Est_exibeQuantConAuxTotFil
    bool estExibeEanConAux = false;          // Est_exibeEanConAux
    int ecfCodificacaoItem = 3;              // EcfCodificacaoItem (0 becomes 3)
    int databasePacketRecords = -1;          // DatabasePacketRecords (0 becomes -1, no limit)
    Currency pdvDescMaxVnd;                  // PdvDescMaxVnd (percent; empty 0)
    Currency pdvDescMaxItem;                 // PdvDescMaxItem
    bool limiteDescontoPdv = false;          // both limits above 0
    bool limiteDescItemAtivo = false;        // PdvDescMaxItem above 0
    QString estado;                          // ESTADO, trimmed and upper-cased
    QString cidade;                          // CIDADE
    int cadCidade = 0;                       // CADCIDADE, default city of new registers
    bool localPorPedido = false;             // MODATACADO, EST_QUANTLOC and AtPedirEstoqueDeBaixa "TRUE"
    bool fatorMultiploVenda = false;         // Est_FatorMultiplo "TRUE", Est_NoFatorMultiploVnd not
    bool ecfProdAuto = false;                // Ecf_ProdAuto: production when an order is closed
    int portCC = 0;                          // PORTCC: bearer of "Carteira" and card receivables
    int portCT = 0;                          // PORTCT: bearer of card receivables
    int portCH = 0;                          // PORTCH: bearer of cheques
    int compraPort = 0;                      // COMPRAPORT: bearer of purchase payables
    bool atNoDescImpressao = false;          // AtNoDescImpressao
    bool estDescMaxItemSubgrupo = false;     // EstDescMaxItemSubgrupo
    bool nfeCadOp = false;                   // NfeCadOp: note operation types in use
    int fiscoEnquadrado = 0;                 // fiscoEnquadrado: the firm's tax regime
    Currency fiscoPis;                       // fiscoPis (percent)
    Currency fiscoCofins;                    // fiscoCofins (percent)
    QString grCodigoContaEcf;                // GrCodigoContaEcf

    // Size/colour barcode layout (with Est_GradeCor on).
    struct LayoutGrade { int codInicial = 0, item1 = 0, item2 = 0, grade1 = 0, grade2 = 0, cor1 = 0, cor2 = 0; };
    LayoutGrade grade;
    bool gradeValida = true;

    // Reads every value above from the settings. With Est_GradeCor on and a
    // product start or length of 0 it warns (MsgAlerta) and goes on.
    void Carrega();
};

struct Sessao
{
    // User (set at login)
    int codUsuario = 0;             // user 1 is the administrator
    QString nomeUsuario;
    QString direitos;               // the plain rights string (";"-separated)
    bool multiAnalise = false;      // the user's multi-analysis switch
    int vendedorUsuario = 0;        // rights parameter VENDOR, 0 when absent
    bool podeCadastrarProduto = true;   // computed at login from the rights
    bool podeCadastrarCliente = true;
    bool podeCadastrarServico = true;

    // Firm and branch (set at start-up and on a branch change)
    int codFilial = 0;
    QString nomeEmpresa;
    QString cnpjEmpresa;
    bool variasFiliais = false;
    tContribuinte contribuinte;

    // Run
    int modoExecucao = 0;           // 1 interactive run once the main window shows; 2 off-line; 5 quiet
    int conexao = 1;                // 1 on-line, 2 off-line
    bool previewImpressao = true;   // reports go to the preview first
    QString seriesForaNFCeVirgulas = QStringLiteral("0,0");
    // A text handed to and back from some dialogs (copies count, auxiliary description).
    QString textoSessao;

    ValoresIniciais inicio;

    // Sets the user and everything computed from the rights string.
    void DefineUsuario(int codigo, const QString &nome, const QString &direitosPlanos, bool multi);
};

Sessao &SessaoAtual();
// Back to a fresh session (tests).
void LimpaSessao();
// Start-up: hands the SQL layer the logged-in user and the run mode of this
// session (the debug aid, temporary names, the quiet mode).
void ConectaSessaoAoSql();

// ---- rights ---------------------------------------------------------------
// A rights string is a list of entries separated by ";": an entry that is a
// menu action's name denies that action; "NAME=VALUE" sets a parameter.
// Names compare without regard to case.

// True when ";" + nome + ";" occurs in the rights string.
bool DireitoNegado(const QString &direitos, const QString &nome);
// The value of the entry "nome=value", empty when absent.
QString ParametroDireitos(const QString &direitos, const QString &nome);

// Reads the plain rights string of another user (the database side installs
// it; without it only the current user's rights are known).
using LeitorDireitos = std::function<QString(int codUsuario)>;
void SetLeitorDireitos(LeitorDireitos leitor);

// True when the user's rights (0 = the current user) do not deny `nome`.
// With `aborta` a denial shows "Não é possível atender a solicitação - Área
// Restrita" (caption "Notificação") and aborts silently.
bool ChecaAcesso(const QString &nome, bool aborta = false, int codUsuario = 0);
// False when `nome` occurs anywhere in the user's rights string (a plain
// search, no message).
bool AcessoPermitido(const QString &nome, int codUsuario = 0);
// The parameter `nome` of the current user's rights string.
QString ParametroUsuario(const QString &nome);
// True when the current user is a supervisor: user 1, or the rights
// parameter SUPVND "S".
bool UsuarioSupervisor();
// True when the firm has several branches and the user's multi-analysis is off:
// queries are then restricted to the current branch.
bool FiltraFilialAtual();

// ---- tVarTemp -------------------------------------------------------------
// Program-wide values kept between the order closing and the slip printing.
class tVarTemp
{
public:
    static void Limpa();
    static void SetEmitirBoleto(bool valor);
    static bool GetEmitirBoleto();
    static void SetBancoBoleto(const QString &conta);
    static QString GetBancoBoleto();
};
