/*
 * Keeps the two entry-CFOP rule tables and the IBPT rate table in the database, and moves the
 * rules to and from files. A rule exists as a struct in lista_, as a fixed-width plain line made
 * by TextoPlano, and as the substituted line made by Guarda, which is what both rows and rule
 * files hold. Carregar decodes the rows and passes each through Adicionar, which checks it and
 * keeps the list sorted; Gravar and GravaRegrasFiscais go the opposite way. The on-line path
 * fetches into the temporary folder and replaces a table inside a transaction, copying the lines
 * without decoding them.
 */
#include "fiscal/escrituracao/RegrasTabelas.h"

#include "frame/config/Pastas.h"
#include "frame/core/Arquivos.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/session/Util.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

const QString pastaUtil = QStringLiteral("util");

QString caminho(const QString &pasta, const QString &arquivo)
{
    return QDir(pasta.isEmpty() ? DiretorioAplicacao() : pasta).filePath(arquivo);
}

// Replaces the whole file and ends each line with CR LF. Latin-1 matches leLinhas, so a line
// written here reads back with the same characters; change both together.
void gravaLinhas(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo).toStdString());
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    for (const QString &l : linhas)
        out << l << "\r\n";
}

QStringList leLinhas(const QString &arquivo)
{
    QStringList r;
    QFile f(arquivo);
    // A file that cannot be opened gives the same empty list as an empty file. recarrega relies on
    // this to leave its table alone when the package lacks the file.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd())
        r << in.readLine();
    return r;
}

// The rows come in no particular order, since the query has no ORDER BY; the sorting is left to
// Adicionar. A table name cannot be a bound parameter, so it goes into the SQL text and must be a
// fixed name from the code.
QStringList conteudos(const QString &tabela)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT conteudo FROM %1").arg(tabela), &q);
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << tFisco_RegraUtils::Le(q.Fields(0).AsString());
    return r;
}

// Replaces the rows of one table by the non-empty lines of a rule file; a
// failure leaves the rows that were there, and so does a package without
// the file or without a rule in it (a receipt needs a rule for every item
// type).
void recarrega(const QString &tabela, const QString &arquivo)
{
    QStringList regras;
    for (const QString &l : leLinhas(arquivo))
        if (!l.trimmed().isEmpty())
            regras << l.trimmed();
    if (regras.isEmpty())
        return;
    try {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("DELETE FROM %1").arg(tabela));
        // The line goes in as it stands in the file, already in substituted form. Its content is
        // not checked here, so a malformed rule shows up only when Carregar decodes it.
        for (const QString &l : regras)
            SQL_Executa(QStringLiteral("INSERT INTO %1 (conteudo) VALUES (:c)").arg(tabela), {{QStringLiteral("c"), l}});
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (...) {
    }
}

// Fetches one file of the util folder; callers then look for it in the temporary folder. A refused
// transfer and an EFtpFalha end in the same message, and the connection is closed before either
// message because the abort leaves the function.
void baixa(const QString &arquivo)
{
    const bool conectado = FtpConectado();
    if (!conectado) {
        FtpDesconecta();
        MsgAlertaAborta(QStringLiteral("Não foi possível acessar conteúdo on-line."));
    }
    bool recebido = false;
    try {
        recebido = FtpRecebe({arquivo}, pastaUtil);
    } catch (const EFtpFalha &) {
        recebido = false;
    }
    FtpDesconecta();
    if (!recebido)
        MsgAlertaAborta(QStringLiteral("Falha ao receber conteúdo on-line."));
}

}  // namespace

QString tFisco_RegraUtils::Guarda(const QString &plano) { return tUtil::EmbaralhaTexto(plano, 1); }
QString tFisco_RegraUtils::Le(const QString &guardado) { return tUtil::EmbaralhaTexto(guardado, 0); }

void tFisco_RegraUtils::ObterOnLine()
{
    // Leftovers of an earlier run go first. Otherwise a package without one of the files would
    // reload the old copy, while a missing file makes recarrega keep the present rows.
    const QString tmp = DiretorioTemp();
    for (const QString &a : {ArquivoPacote(), ArquivoTipos(), ArquivoCfop()})
        tUtil::ApagaArquivo(QDir(tmp).filePath(a));
    // A failed download aborts here, before either table is touched.
    baixa(ArquivoPacote());
    DescompactaArquivo(QString(), QDir(tmp).filePath(ArquivoPacote()));
    recarrega(QStringLiteral("fc_regraw1"), QDir(tmp).filePath(ArquivoTipos()));
    recarrega(QStringLiteral("fc_regraw2"), QDir(tmp).filePath(ArquivoCfop()));
}

// ---- item types --------------------------------------------------------------------

bool tFisco_RegraTipo::TipoValido(const QString &tipoDado)
{
    const QString t = tipoDado.trimmed();
    // The first character must be 0, 1 or 9 and the second a digit: "07", "19" and "95" pass, "25"
    // and "7" do not.
    return t.size() == 2 && QStringLiteral("019").contains(t[0]) && t[1].isDigit();
}

// Builds eleven characters: type (2), tax code (1) and two CFOPs of four digits padded with zeros.
// Type "04", tax code 1, CFOPs 102 and 403 give "04101020403". Carregar cuts at the same offsets
// 0, 2, 3 and 7, so the widths must change in both places.
QString tFisco_RegraTipo::TextoPlano(const tRegistroTipo &r)
{
    return r.Tipo.left(2).leftJustified(2) + QString::number(r.Tributo % 10) +
           QStringLiteral("%1").arg(r.CfopTributado, 4, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(r.CfopOutros, 4, 10, QLatin1Char('0'));
}

void tFisco_RegraTipo::Carregar()
{
    lista_.clear();
    for (const QString &l : conteudos(QStringLiteral("fc_regraw1"))) {
        tRegistroTipo r;
        r.Tipo = l.left(2);
        // Text that is not a number becomes 0. For the tax code that fails the range check in
        // Adicionar and stops the load; for a CFOP it means none.
        r.Tributo = l.mid(2, 1).toInt();
        r.CfopTributado = l.mid(3, 4).trimmed().toInt();
        r.CfopOutros = l.mid(7, 4).trimmed().toInt();
        Adicionar(r);
    }
}

// Collects all faults before stopping, so one message names every bad field and nothing is
// appended. Otherwise the list is sorted again and the new position returned: adding "07" to "04"
// and "10" returns 1. Indexes held from before the call may no longer point at the same rule.
int tFisco_RegraTipo::Adicionar(const tRegistroTipo &r)
{
    QStringList falhas;
    if (!TipoValido(r.Tipo))
        falhas << QStringLiteral("   Tipo");
    if (r.Tributo < 1 || r.Tributo > 3)
        falhas << QStringLiteral("   Tributo");
    if (r.CfopTributado != 0 && (r.CfopTributado < 100 || r.CfopTributado > 999))
        falhas << QStringLiteral("   CFOP Tributado");
    if (r.CfopOutros != 0 && (r.CfopOutros < 100 || r.CfopOutros > 999))
        falhas << QStringLiteral("   CFOP Outros");
    if (!falhas.isEmpty())
        tUtil::MensagemAborta(QStringLiteral("Regra fiscal aplicada no Registro de Tipos é inválido.\nSegue os dados do registro:\n"
                                             "    Tipo: '%1'\n    Tributo: %2\n    CFOP Tributado: %3\n    CFOP Outros: %4\n--\n"
                                             "Verificar o(s) seguinte(s) campo(s):\n%5")
                                  .arg(r.Tipo)
                                  .arg(r.Tributo)
                                  .arg(r.CfopTributado)
                                  .arg(r.CfopOutros)
                                  .arg(falhas.join(u'\n')));
    lista_.append(r);
    // Selection sort by type as text. A repeated type is kept, not replaced, and the swaps do not
    // preserve the order among equal types.
    for (int i = 0; i < lista_.size(); ++i) {
        int menor = i;
        for (int j = i + 1; j < lista_.size(); ++j)
            if (lista_[j].Tipo < lista_[menor].Tipo)
                menor = j;
        std::swap(lista_[i], lista_[menor]);
    }
    // The sort may have moved the rule, so it is found again by comparing every field. Identical
    // rules yield the position of the first one.
    for (int i = 0; i < lista_.size(); ++i)
        if (lista_[i].Tipo == r.Tipo && lista_[i].Tributo == r.Tributo && lista_[i].CfopTributado == r.CfopTributado &&
            lista_[i].CfopOutros == r.CfopOutros)
            return i;
    return int(lista_.size()) - 1;
}

void tFisco_RegraTipo::Apagar(int indice)
{
    if (indice < 0 || indice >= lista_.size())
        tUtil::MensagemAborta(QStringLiteral("Indice no método Delete nas definições de regras fiscais de Tipos está inválido."));
    // The list is rebuilt from a copy through Adicionar, skipping the index. A bad index aborts
    // above, with the list still intact.
    const auto antes = lista_;
    lista_.clear();
    for (int i = 0; i < antes.size(); ++i)
        if (i != indice)
            Adicionar(antes[i]);
}

tRegistroTipo tFisco_RegraTipo::Localizar(const QString &tipo) const
{
    const QString t = tipo.trimmed();
    if (!t.isEmpty())
        for (const auto &r : lista_)
            if (r.Tipo.trimmed() == t)
                return r;
    // Must not return: there is no value to give after it. A blank type ends here too, without
    // searching.
    tUtil::MensagemAborta(QStringLiteral("Não foi possível encontrar o Registro de Tipos para o Tipo '%1'.").arg(tipo));
}

void tFisco_RegraTipo::Gravar(const QString &pasta) const
{
    QStringList linhas;
    // Written in the substituted form, the one recarrega inserts unchanged, so an exported file
    // can serve as a package file.
    for (const auto &r : lista_)
        linhas << Guarda(TextoPlano(r));
    gravaLinhas(caminho(pasta, NomeArquivo()), linhas);
}

// ---- CFOP pairs ----------------------------------------------------------------------

QString tFisco_RegraCfop::TextoPlano(const tRegistroCfop &r)
{
    // Two zero-padded groups of four: origin 5102 and destination 1102 give "51021102", and origin
    // 102 gives "0102" in front. Carregar splits at offset 4.
    return QStringLiteral("%1%2").arg(r.CfopOrigem, 4, 10, QLatin1Char('0')).arg(r.CfopDestino, 4, 10, QLatin1Char('0'));
}

void tFisco_RegraCfop::Carregar()
{
    lista_.clear();
    for (const QString &l : conteudos(QStringLiteral("fc_regraw2"))) {
        tRegistroCfop r;
        r.CfopOrigem = l.left(4).trimmed().toInt();
        r.CfopDestino = l.mid(4, 4).trimmed().toInt();
        Adicionar(r);
    }
}

int tFisco_RegraCfop::Adicionar(const tRegistroCfop &r)
{
    QStringList falhas;
    // Both the three-digit core and the full four-digit code are accepted, unlike the type rules,
    // which take only the core or 0.
    if (r.CfopOrigem < 100 || r.CfopOrigem > 9999)
        falhas << QStringLiteral("   CFOP Origem");
    if (r.CfopDestino < 100 || r.CfopDestino > 9999)
        falhas << QStringLiteral("   CFOP Destino");
    if (!falhas.isEmpty())
        tUtil::MensagemAborta(QStringLiteral("Regra fiscal aplicada no Registro de CFOP é inválido.\nSegue os dados do registro:\n"
                                             "    CFOP Origem: %1\n    CFOP Destino: %2\n--\n"
                                             "Verificar o(s) seguinte(s) campo(s):\n%3")
                                  .arg(r.CfopOrigem)
                                  .arg(r.CfopDestino)
                                  .arg(falhas.join(u'\n')));
    lista_.append(r);
    for (int i = 0; i < lista_.size(); ++i) {
        int menor = i;
        for (int j = i + 1; j < lista_.size(); ++j)
            if (lista_[j].CfopOrigem < lista_[menor].CfopOrigem)
                menor = j;
        std::swap(lista_[i], lista_[menor]);
    }
    for (int i = 0; i < lista_.size(); ++i)
        if (lista_[i].CfopOrigem == r.CfopOrigem && lista_[i].CfopDestino == r.CfopDestino)
            return i;
    return int(lista_.size()) - 1;
}

void tFisco_RegraCfop::Apagar(int indice)
{
    if (indice < 0 || indice >= lista_.size())
        tUtil::MensagemAborta(QStringLiteral("Indice no método Delete nas definições de regras fiscais de CFOP está inválido."));
    const auto antes = lista_;
    lista_.clear();
    for (int i = 0; i < antes.size(); ++i)
        if (i != indice)
            Adicionar(antes[i]);
}

tRegistroCfop tFisco_RegraCfop::Localizar(int cfop) const
{
    // 5102 gives the core 102, so one pair with origin 102 serves 1102, 5102 and 6102 alike. The
    // list ascends by origin, so when both 102 and 5102 exist the 102 pair is met first.
    const int nucleo = cfop % 1000;
    for (const auto &r : lista_)
        if (r.CfopOrigem == cfop || r.CfopOrigem == nucleo)
            return r;
    tUtil::MensagemAborta(QStringLiteral("Não é possível definir o CFOP nº %1 no Registro de Regras.").arg(cfop));
}

void tFisco_RegraCfop::Gravar(const QString &pasta) const
{
    QStringList linhas;
    for (const auto &r : lista_)
        linhas << Guarda(TextoPlano(r));
    gravaLinhas(caminho(pasta, NomeArquivo()), linhas);
}

void GravaRegrasFiscais(const tFisco_RegraTipo &tipos, const tFisco_RegraCfop &cfops)
{
    // One transaction spans both tables, so a failure in the second cannot leave new type rules
    // beside old pairs. Nothing is validated here, because an item can enter either list only
    // through Adicionar.
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM fc_regraw1"));
    for (int i = 0; i < tipos.Quantidade(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)"),
                    {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraTipo::TextoPlano(tipos.Item(i)))}});
    SQL_Executa(QStringLiteral("DELETE FROM fc_regraw2"));
    for (int i = 0; i < cfops.Quantidade(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO fc_regraw2 (conteudo) VALUES (:c)"),
                    {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraCfop::TextoPlano(cfops.Item(i)))}});
    t.Confirma();
}

// ---- IBPT ------------------------------------------------------------------------------

void CarregaTabelaIBPT(const QString &arquivo)
{
    try {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("DELETE FROM ibpt_ncm"));
        for (const QString &bruta : leLinhas(arquivo)) {
            const QStringList c = (bruta.trimmed() + u';').split(u';');
            bool numero = false;
            const qlonglong codigo = c.value(0).trimmed().toLongLong(&numero);
            // Lines whose first field is not a number, such as a heading, are skipped.
            if (!numero || c.value(0).trimmed().isEmpty())
                continue;
            // Restores leading zeros: 1012100 becomes "01012100". A code longer than eight digits
            // is not an NCM and is dropped below.
            const QString ncm = QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0'));
            if (ncm.size() > 8)
                continue;
            // Accepts a decimal comma or point, "13,45" being 13.45. A missing or unreadable rate
            // counts as zero and does not stop the load.
            auto taxa = [&](int i) {
                QString s = c.value(i).trimmed();
                return Currency::fromDecimalText(s.replace(u',', u'.')).value_or(Currency());
            };
            // When the file repeats an NCM, the last line wins.
            SQL_Executa(QStringLiteral("DELETE FROM ibpt_ncm WHERE ncm = :n"), {{QStringLiteral("n"), ncm}});
            SQL_Executa(QStringLiteral("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES (:n, :d, :a, :b)"),
                        {{QStringLiteral("n"), ncm},
                         {QStringLiteral("d"), c.value(3).trimmed().left(50)},
                         {QStringLiteral("a"), QVariant::fromValue(taxa(4))},
                         {QStringLiteral("b"), QVariant::fromValue(taxa(5))}});
        }
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Any other failure is shown, not passed on. Confirma was not reached, so the former rows
        // remain and the caller continues.
        MsgAlerta(MensagemParaUsuario(e));
    }
}

void AtualizaTabelaIBPT()
{
    const QString arquivo = QDir(DiretorioTemp()).filePath(QStringLiteral("IBPTax.csv"));
    // The old copy goes first so that only a fresh download can be loaded; baixa aborts before the
    // table is touched if nothing arrives.
    tUtil::ApagaArquivo(arquivo);
    baixa(QStringLiteral("IBPTax.csv"));
    CarregaTabelaIBPT(arquivo);
}

void AtualizaTabelasOnLine()
{
    MsgStatus(QStringLiteral("Atualizando regras de tabelas on-line 1/2..."));
    // An abort while fetching the rules also skips the IBPT step.
    tFisco_RegraUtils::ObterOnLine();
    MsgStatus(QStringLiteral("Atualizando regras de tabelas on-line 2/2..."));
    AtualizaTabelaIBPT();
    MsgStatus();
}

