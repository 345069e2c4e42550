/*
 * Keeps the run's state in function-local statics, built at first use, and answers rights
 * questions from the current user's rights string or, for another user, through the installed
 * reader. DefineUsuario stores the rights and derives the salesperson and the register permissions
 * from them, so a change to direitos alone leaves those fields as they were. Carrega copies the
 * settings into plain fields, which follow a later change of a setting only when it runs again.
 */
#include "frame/session/Sessao.h"

#include "frame/config/Config.h"
#include "frame/db/SessaoSql.h"
#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"

namespace {

Sessao &sessao()
{
    static Sessao s;
    return s;
}

LeitorDireitos &leitor()
{
    static LeitorDireitos l;
    return l;
}

// Start-up values come from the settings cache, loaded once for the run.
bool liga(const char *chave) { return tConfig::Liga(QString::fromLatin1(chave)); }
int inteiro(const char *chave) { return tConfig::Inteiro(QString::fromLatin1(chave)); }
QString texto(const char *chave) { return tConfig::Valor(QString::fromLatin1(chave)); }
Currency moeda(const char *chave) { return tConfig::Moeda(QString::fromLatin1(chave)); }

QString direitosDe(int codUsuario)
{
    // Code 0 and the current user's own code are answered from the session, without calling the
    // reader.
    if (codUsuario == 0 || codUsuario == SessaoAtual().codUsuario) return SessaoAtual().direitos;
    return leitor() ? leitor()(codUsuario) : QString();
}

struct VarTemp { bool emitirBoleto = false; QString bancoBoleto; };
VarTemp &varTemp()
{
    static VarTemp v;
    return v;
}

} // namespace

Sessao &SessaoAtual() { return sessao(); }
// Assigns a fresh value to the same object, so references obtained from SessaoAtual stay valid.
void LimpaSessao() { sessao() = Sessao(); }

void ConectaSessaoAoSql()
{
    // Both lambdas look at the session when called, so a later login or change of mode reaches the
    // SQL layer without connecting again.
    SetSessaoSql([] { return SessaoAtual().codUsuario; }, [] { return SessaoAtual().modoExecucao; });
}

void ValoresIniciais::Carrega()
{
    estExibeQuantConAux = liga("Est_exibeQuantConAux");
    estExibeQuantConAuxTotFil = liga("Est_exibeQuantConAuxTotFil");
    estExibeEanConAux = liga("Est_exibeEanConAux");
    ecfCodificacaoItem = inteiro("EcfCodificacaoItem");
    if (ecfCodificacaoItem == 0) ecfCodificacaoItem = 3;
    databasePacketRecords = inteiro("DatabasePacketRecords");
    if (databasePacketRecords == 0) databasePacketRecords = -1;
    pdvDescMaxVnd = moeda("PdvDescMaxVnd");
    pdvDescMaxItem = moeda("PdvDescMaxItem");
    // With a sale limit of 10 and an item limit of 0 both flags are off; with 0 and 5 only
    // limiteDescItemAtivo is on.
    limiteDescontoPdv = pdvDescMaxVnd > Currency() && pdvDescMaxItem > Currency();
    limiteDescItemAtivo = pdvDescMaxItem > Currency();
    estado = texto("ESTADO").trimmed().toUpper();
    cidade = texto("CIDADE").trimmed();
    cadCidade = inteiro("CADCIDADE");
    localPorPedido = tConfig::MODATACADO() && tConfig::EST_QUANTLOC() && liga("AtPedirEstoqueDeBaixa");
    fatorMultiploVenda = liga("Est_FatorMultiplo") && !liga("Est_NoFatorMultiploVnd");
    ecfProdAuto = liga("Ecf_ProdAuto");
    portCC = inteiro("PORTCC");
    portCT = inteiro("PORTCT");
    portCH = inteiro("PORTCH");
    compraPort = inteiro("COMPRAPORT");
    atNoDescImpressao = liga("AtNoDescImpressao");
    estDescMaxItemSubgrupo = liga("EstDescMaxItemSubgrupo");
    nfeCadOp = liga("NfeCadOp");
    fiscoEnquadrado = inteiro("fiscoEnquadrado");
    fiscoPis = moeda("fiscoPis");
    fiscoCofins = moeda("fiscoCofins");
    grCodigoContaEcf = texto("GrCodigoContaEcf");

    // Reset before the test, so that loading again with Est_GradeCor off keeps neither old
    // positions nor an old failed check.
    grade = LayoutGrade();
    gradeValida = true;
    if (tConfig::Est_GradeCor()) {
        grade.codInicial = inteiro("Grd_CodInicial");
        grade.item1 = inteiro("Grd_Item1");
        grade.item2 = inteiro("Grd_Item2");
        grade.grade1 = inteiro("Grd_Grade1");
        grade.grade2 = inteiro("Grd_Grade2");
        grade.cor1 = inteiro("Grd_Cor1");
        grade.cor2 = inteiro("Grd_Cor2");
        if (grade.item1 == 0 || grade.item2 == 0) {
            gradeValida = false;
            MsgAlerta(QStringLiteral("A configuração do Cód.Barras para Grade/Cor está inválida e ocorrerá "
                                     "inviabilidade no funcionamento.\nEntre em contato com Suporte Técnico."));
        }
    }
}

void Sessao::DefineUsuario(int codigo, const QString &nome, const QString &direitosPlanos, bool multi)
{
    codUsuario = codigo;
    nomeUsuario = nome;
    direitos = direitosPlanos;
    multiAnalise = multi;
    bool ok = false;
    // "VENDOR=12" gives 12; an absent entry or a text such as "12a" fails the conversion and gives
    // 0.
    vendedorUsuario = ParametroDireitos(direitos, QStringLiteral("VENDOR")).trimmed().toInt(&ok);
    if (!ok) vendedorUsuario = 0;
    // One denied name in the list is enough to turn the permission off. The lists below may spell
    // a name as nCad or NCAD, since DireitoNegado ignores case.
    const auto nenhum = [this](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            if (DireitoNegado(direitos, QString::fromLatin1(n))) return false;
        return true;
    };
    podeCadastrarProduto = nenhum({"nCad", "nCadEst", "nCadEstCad"});
    podeCadastrarCliente = nenhum({"NCAD", "NCADCLI", "NCADCLICAD"});
    podeCadastrarServico = nenhum({"NCAD", "NCADITEMSE"});
}

bool DireitoNegado(const QString &direitos, const QString &nome)
{
    const QString n = nome.trimmed();
    // Without this test an empty name would search for ";;", which is just what an empty rights
    // string becomes below.
    if (n.isEmpty()) return false;
    // The added separators make only whole entries match, the first and last included: in
    // "nCadEst;VENDOR=3" nCadEst is denied but nCad is not.
    return (u';' + direitos + u';').contains(u';' + n + u';', Qt::CaseInsensitive);
}

QString ParametroDireitos(const QString &direitos, const QString &nome)
{
    const QString n = nome.trimmed();
    for (const QString &entrada : direitos.split(u';')) {
        const qsizetype eq = entrada.indexOf(u'=');
        // eq > 0 skips entries without "=" and those with nothing before it. The first match wins
        // and only the first "=" splits, so "A=b=c" gives "b=c"; the value is not trimmed, which
        // is left to the callers.
        if (eq > 0 && entrada.left(eq).trimmed().compare(n, Qt::CaseInsensitive) == 0)
            return entrada.mid(eq + 1);
    }
    return QString();
}

void SetLeitorDireitos(LeitorDireitos l) { leitor() = std::move(l); }

bool ChecaAcesso(const QString &nome, bool aborta, int codUsuario)
{
    if (!DireitoNegado(direitosDe(codUsuario), nome)) return true;
    if (aborta) {
        CurrentMessageSink().mostra(TipoMensagem::Alerta, QStringLiteral("Notificação"),
                                    QStringLiteral("Não é possível atender a solicitação - Área Restrita"));
        Abort();
    }
    return false;
}

bool AcessoPermitido(const QString &nome, int codUsuario)
{
    const QString n = nome.trimmed();
    // Looser than DireitoNegado, as part of an entry also counts: with "nCadEst" in the rights,
    // nCad is refused here while ChecaAcesso lets it pass.
    return n.isEmpty() || !direitosDe(codUsuario).contains(n, Qt::CaseInsensitive);
}

QString ParametroUsuario(const QString &nome)
{
    return ParametroDireitos(SessaoAtual().direitos, nome);
}

bool UsuarioSupervisor()
{
    return SessaoAtual().codUsuario == 1 || ParametroUsuario(QStringLiteral("SUPVND")).trimmed().toUpper() == u"S";
}

bool FiltraFilialAtual()
{
    return SessaoAtual().variasFiliais && !SessaoAtual().multiAnalise;
}

// These values live outside Sessao, so LimpaSessao does not reset them; this call does.
void tVarTemp::Limpa() { varTemp() = VarTemp(); }
void tVarTemp::SetEmitirBoleto(bool valor) { varTemp().emitirBoleto = valor; }
bool tVarTemp::GetEmitirBoleto() { return varTemp().emitirBoleto; }
void tVarTemp::SetBancoBoleto(const QString &conta) { varTemp().bancoBoleto = conta; }
QString tVarTemp::GetBancoBoleto() { return varTemp().bancoBoleto; }
