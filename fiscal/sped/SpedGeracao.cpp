// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/SpedGeracao.h"

#include "fiscal/sped/SpedComum.h"

#include "fiscal/nfe/Tributos.h"
#include "stock/posting/Inventario.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

using namespace SpedComum;

// The one hook table of the program, built on first call and returned by reference, so a hook set
// anywhere is seen by every tSpedGeracao. Escreve, Coleta and s1001 test a hook before calling it;
// an unset one gives an empty block or no records.
tSpedGanchos &GanchosSped()
{
    static tSpedGanchos g;
    return g;
}

// Linear search that returns a pointer into l0200, so the result holds only until that list
// changes. sK001 reads nullptr as "product has no 0200 record" and leaves the product out.
const t0200 *t0140::Item(int codigo) const
{
    for (const t0200 &i : l0200)
        if (i.COD_ITEM == codigo) return &i;
    return nullptr;
}

tSpedGeracao::tSpedGeracao(const tSpedParametros &parametros) : p_(parametros)
{
    // The lambda keeps this object's address inside arquivo_, so a tSpedGeracao has to stay where
    // it was constructed for as long as the writer may report progress.
    arquivo_.aoStatus = [this](const QString &t, bool janela) { status(t, janela); };
}

tSpedGeracao::~tSpedGeracao() = default;

// Splits the setting on any run of semicolons, commas and white space, strips the punctuation of
// each piece and keeps those with exactly 14 digits. A shorter or longer entry is dropped without
// a message, and an empty setting gives an empty list.
QStringList tSpedGeracao::CnpjsRegimeEspecial()
{
    QStringList r;
    for (const QString &c : LeConfig(QStringLiteral("SpedCnpjRegimeEspecial")).split(QRegularExpression(QStringLiteral("[;,\\s]+")),
                                                                                   Qt::SkipEmptyParts)) {
        const QString d = digitos(c);
        if (d.size() == 14) r << d;
    }
    return r;
}

QString tSpedGeracao::ArquivoErros()
{
    return QDir(DiretorioDados()).filePath(QStringLiteral("errosSPED.txt"));
}

void tSpedGeracao::progresso(const QString &texto, int linha, int total) const
{
    const int pct = total > 0 ? int(qint64(linha) * 100 / total) : 100;
    status(texto + QString::number(pct) + QStringLiteral("% Concluído ..."), true);
}

namespace {

// An inventory option of the form's list ("01 - No final no período."...);
// the first item and an empty text choose none.
bool inventarioEscolhido(const QString &opcao)
{
    // The choice hangs on the two-digit prefix alone: "01 - ..." gives 1 and is a choice, while an
    // empty text or one that does not start with a number converts to 0 and is none.
    return opcao.trimmed().left(2).toInt() > 0;
}

} // namespace

// --- the run ---------------------------------------------------------------------------

bool tSpedGeracao::Processar()
{
    // The error list is shared and outlives a run. Entries left from an earlier run would make the
    // test further down discard this run's file.
    escritListaErros().clear();
    // the writer's progress texts are made only for someone showing them
    if (!aoStatus) arquivo_.aoStatus = nullptr;
    // The checks come before the output file is opened, so a run they turn down has not yet
    // touched the file at p_.caminho.
    Verifica();
    status(QStringLiteral("Removendo arquivo anterior..."));
    arquivo_.Abre(p_.caminho);
    tModoEscrituracao modo;
    // Neither modo nor memoria is read again: they are declared for their lifetime, which spans
    // Coleta, Escreve and every return below. Moving them into a smaller scope would end them
    // before the gathering and writing they surround.
    tEscritMemoriaRun memoria;
    // Everything is gathered before the first line is written, because block 0 opens the file yet
    // lists the participants, units and products that the later blocks refer to.
    Coleta();
    Escreve();
    // An assessment run hands this object, with all its gathered data, to the report hook and then
    // keeps the file. It returns ahead of the error list test, so entries in that list do not
    // change its result.
    if (p_.apuracao) {
        if (GanchosSped().sRelPisCof) GanchosSped().sRelPisCof(*this);
        arquivo_.Conclui();
        return true;
    }
    if (!escritListaErros().isEmpty()) {
        // the file of a run with totals that do not add up is not kept
        arquivo_.Descarta();
        QFile::remove(p_.caminho.trimmed());
        gravaErros();
        return false;
    }
    arquivo_.Conclui();
    return true;
}

// Checks the parameters first, then brings the database up to date for the gathering. The order
// matters: the updates further down should run only for a period and a firm that have passed the
// checks.
void tSpedGeracao::Verifica()
{
    ValidaPeriodoSped(p_.contribuicoes, p_.inicio, p_.fim);
    // the file names the firm by its CNPJ, and the establishments are found by it
    if (digitos(CnpjContribuinte()).size() != 14) Aviso(QStringLiteral("CNPJ da empresa não configurado."));
    if (p_.caminho.trimmed().isEmpty())
        Aviso(QStringLiteral("Não foi possível gerar o arquivo que receberá as informações.\nPressione \"OK\" e tente novamente."));
    // the off-line mode always writes the inventory, and H005 requires its
    // reason: without a chosen option the file would be refused
    if (!p_.contribuicoes && SessaoAtual().modoExecucao == 2 && !inventarioEscolhido(p_.inventario))
        Aviso(QStringLiteral("Escolha o motivo do inventário (registro H005) para gerar o arquivo."));
    // the documents are gathered per establishment of the branch register:
    // without one the file would hold none of them
    {
        TQuery q;
        // Uses the same pattern as p0140, so a count above zero here means that p0140 will find at
        // least one establishment. The later steps count on that when they work on the first one.
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM filiais f WHERE f.cnpj LIKE :p"), {{QStringLiteral("p"), PadraoEstabelecimentos()}},
                     &q, 60);
        if (q.Fields(0).AsInteger() == 0)
            Aviso(QStringLiteral("Nenhuma filial cadastrada com o CNPJ ") + CnpjContribuinte().trimmed() +
                  QStringLiteral(".\nVerifique o CNPJ no cadastro de Filiais."));
    }

    // NFC-e events of the series kept apart are taken as handled
    const QString fora = SessaoAtual().seriesForaNFCeVirgulas.trimmed();
    // Both an empty setting and "0,0" mean that no series is kept apart.
    if (fora != QLatin1String("0,0") && !fora.isEmpty()) {
        QStringList series;
        // The series go into the statement as text, not as bound values, so each piece is parsed
        // and written back as a number. "5, 7,x" becomes "5,7"; if nothing numeric remains, the
        // update is skipped, since an empty IN list is not valid SQL.
        for (const QString &s : fora.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = s.trimmed().toInt(&ok);
            if (ok) series << QString::number(n);
        }
        if (!series.isEmpty())
            SQL_Executa(QStringLiteral("UPDATE eventos_nfce SET cstat = '000' WHERE serie IN (%1) AND datahora BETWEEN :i AND :t "
                                       "AND COALESCE(TRIM(cstat), '') = ''")
                            .arg(series.join(u',')),
                        {{QStringLiteral("i"), inicioDia(p_.inicio)}, {QStringLiteral("t"), fimDia(p_.fim)}});
    }
    if (!tConfig::Liga(QStringLiteral("FiscalDesabVerificacaoSPED"))) fisco_ChecaPendenciasSped(p_.inicio, p_.fim);

    status(QStringLiteral("Verificando Escrituração Fiscal (Entrada/Saída)..."));
    AtualizaEscrituracaoPeriodo(p_.inicio, p_.fim);

    status(QStringLiteral("Ajustando parâmetros..."));
    // This changes the product register itself, for all products and not just those of the period.
    // The type goes out in record 0200, and sK001 lets only listed types into K200; "00" is one of
    // them.
    SQL_Executa(QStringLiteral("UPDATE estoque SET tipo = '00' WHERE tipo IS NULL OR TRIM(tipo) = ''"));
    status(QStringLiteral("Processando..."));
    regimeEspecial_ = CnpjsRegimeEspecial();
}

// Fills the memory lists that Escreve prints. p0140 has to come before pH001 and the card
// administrators, because IncItem and IncPessoa add to the current establishment, and p0140 is
// what creates the establishments.
void tSpedGeracao::Coleta()
{
    estab_.clear();
    p0110();
    p0140();
    pH001();
    // the card administrators of 1600 are participants: block 0 lists them
    cartoes_.clear();
    if (!p_.contribuicoes && !estab_.isEmpty()) {
        // p1600 depends on the layout version, and s0000, which sets it for the file, runs only in
        // the writing phase. Hence it is worked out here as well. Versions are compared as text,
        // which orders them correctly because the codes are zero-padded to the same width.
        codVer_ = CodVerSped(false, p_.fim);
        // layout 020 has no 1600: the card totals are no longer informed
        if (codVer_ < QLatin1String("020")) p1600();
        // The administrators go to the first establishment, whatever branch was gathered last.
        atual_ = 0;
        for (const Cartao &c : cartoes_) IncPessoa(c.resp);
    }
    if (p_.contribuicoes && GanchosSped().p1100) GanchosSped().p1100(*this);
    if (GanchosSped().pM100) GanchosSped().pM100(*this);
}

// Writes the blocks in file order. Two steps also leave state for later ones: s0000 sets codVer_,
// which blocks B, K and 1 test, and s0001 sets geraBlocoK_, on which pK001 and sK001 depend.
void tSpedGeracao::Escreve()
{
    // every block of the layout is written, an empty one as its opening line
    // with IND_MOV 1 and its closing line
    auto &g = GanchosSped();
    s0000();
    s0001();
    s0140();
    s0990();
    if (p_.contribuicoes) {
        if (g.sA001) g.sA001(*this);
        else BlocoVazio(u'A');
    } else {
        sB001();
    }
    sC000();
    sC990();
    sD000();
    // These three run for both kinds of file. For EFD-Contribuições pE110 adds nothing and pE990
    // withdraws the line that pE001 wrote, so block E leaves no trace.
    pE001();
    pE110();
    pE990();
    if (p_.contribuicoes) {
        if (g.sF000) g.sF000(*this);
        else BlocoVazio(u'F');
        BlocoVazio(u'I');
        if (g.sM100) g.sM100(*this);
        else BlocoVazio(u'M');
        BlocoVazio(u'P');
    } else {
        pG001();
        sH001();
        // pK001 refills the same inventory list that sH001 has just printed from, so it must stay
        // after sH001. Swapped, block H would list the stock of the period's end under the date
        // and total worked out in pH001.
        pK001();
        sK001();
    }
    s1001();
    // The closing records need the counts of all blocks, so this has to remain the last step.
    arquivo_.p9999();
}

void tSpedGeracao::BlocoVazio(QChar bloco)
{
    w(bloco + QStringLiteral("001|1|"));
    // The closing line counts itself: after the opening line the block's counter is 1, so 2 is
    // written. The other closing records add 1 for the same reason.
    w(bloco + QStringLiteral("990|") + QString::number(arquivo_.contadorBloco(bloco) + 1) + u'|');
}

void tSpedGeracao::gravaErros()
{
    QFile f(ArquivoErros());
    // If the error file cannot be opened the messages stay only in the list in memory; Processar
    // returns false either way.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    f.write(escritListaErros().join(u'\n').toUtf8());
    f.write("\n");
}

// --- block 0 ---------------------------------------------------------------------------

void tSpedGeracao::p0110()
{
    // the framing of the run's branch (the model file has none: the session's)
    int enquadramento = SessaoAtual().contribuinte.GetEnquadFisco();
    // Zero means that the session's taxpayer has no framing, and the framing of the environment's
    // branch is taken instead.
    if (enquadramento == 0) enquadramento = tAmbiente::Instancia().GetFilial().GetEnquadFisco();
    // Only framing 2 gives code 2; every other value, zero included, gives 1. s0001 writes this
    // code into record 0110.
    codIncTrib_ = enquadramento == 2 ? 2 : 1;
}

QString tSpedGeracao::CnpjContribuinte()
{
    const QString cnpj = SessaoAtual().contribuinte.GetCNPJ().trimmed();
    // The test is on the digits, so a CNPJ that holds nothing but mask characters counts as
    // missing and the session's company CNPJ is used. The result keeps its punctuation; callers
    // strip it where they need digits.
    return digitos(cnpj).isEmpty() ? SessaoAtual().cnpjEmpresa.trimmed() : cnpj;
}

QString tSpedGeracao::PadraoEstabelecimentos() const
{
    const QString cnpj = CnpjContribuinte();
    // EFD-Contribuições takes every branch of the firm: the CNPJ's root, the
    // first eight digits (with the register's mask, eight digits and their
    // punctuation: eleven characters)
    const bool soDigitos = digitos(cnpj) == cnpj.trimmed();
    // For EFD-Contribuições a plain number gives its first eight digits and "%", while a masked
    // one such as 12.345.678/0001-90 gives "12.345.678/%". The other file uses the whole CNPJ
    // without a wildcard, so LIKE matches that one establishment. In both cases the branch
    // register must hold the CNPJ in the same form, masked or not.
    return p_.contribuicoes ? (soDigitos ? cnpj.trimmed().left(8) : cnpj.left(11)) + u'%' : cnpj;
}

// Loads all the establishments first, then gathers the documents of each with atual_ pointing at
// it. IncPessoa and IncItem find their target through atual_, so it must be set before any of the
// gathering steps runs.
void tSpedGeracao::p0140()
{
    const QString padrao = PadraoEstabelecimentos();
    TQuery q;
    // The order by CNPJ decides which establishment is first in the list. That one supplies the
    // data of record 0005 and receives the inventory products and the card administrators.
    SQL_Consulta(QStringLiteral("SELECT f.codigo, f.nome, f.cnpj, c.uf, f.inscest, c.ibge, f.inscm, f.suframa FROM filiais f "
                                "LEFT JOIN cidades c ON c.codigo = f.cidade WHERE f.cnpj LIKE :p ORDER BY f.cnpj"),
                 {{QStringLiteral("p"), padrao}}, &q, 60);
    for (; !q.Eof(); q.Next()) {
        t0140 e;
        e.COD_EST = q.Fields(0).AsInteger();
        e.NOME = tSpedArquivo::fStr(q.Fields(1).AsString().trimmed());
        e.CNPJ = digitos(q.Fields(2).AsString());
        e.UF = q.Fields(3).AsString().trimmed();
        e.IE = digitos(q.Fields(4).AsString());
        e.COD_MUN = q.Fields(5).AsInteger();
        e.IM = digitos(q.Fields(6).AsString());
        e.SUFRAMA = tSpedArquivo::fStr(q.Fields(7).AsString().trimmed());
        estab_.append(std::move(e));
    }
    auto &g = GanchosSped();
    for (int i = 0; i < estab_.size(); ++i) {
        atual_ = i;
        // One batch object per establishment, alive for exactly one pass of the loop, so the steps
        // below must stay inside this body.
        const tEscritLotePeriodo lote(estab_[i].COD_EST, p_.inicio, p_.fim);
        pC100();
        pC350();
        pC380();
        pC400();
        if (SessaoAtual().modoExecucao != 2) pC500();
        pD100();
        pD500();
        if (p_.contribuicoes) {
            if (g.pF110_fEscrit) g.pF110_fEscrit(*this);
            p0500();
        }
    }
    // Back to the first establishment: pH001 runs next and its IncItem calls add to whichever one
    // is current.
    atual_ = 0;
}

// Adds a person to the current establishment once, however many documents name it. The set is kept
// per establishment, so a person used by two branches is read and listed in both.
void tSpedGeracao::IncPessoa(int codigo)
{
    t0140 &e = estabAtual();
    if (e.participantes.contains(codigo)) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc, c.inscestrg, m.ibge, c.endereco, c.numero, c.complem, c.bairro "
                                "FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.Eof()) Aviso(QStringLiteral("Pessoa de código ") + QString::number(codigo) + QStringLiteral(" não encontrado!"));
    // Marked only after the row was found, so a code missing from the register is not remembered
    // as done.
    e.participantes.insert(codigo);
    t0150 p;
    // The participant is identified in the file by the digits of the CPF or CNPJ, not by the
    // register's code. s0140 refuses a number that has neither 11 nor 14 digits.
    p.COD_PART = p.CPF_CNPJ = digitos(q.Fields(2).AsString());
    p.NOME = tSpedArquivo::fStr(q.Fields(1).AsString());
    // The state registration is passed on only for a 14-digit CNPJ; for a person with a CPF the
    // field stays empty.
    p.IE = p.CPF_CNPJ.size() == 14 ? digitos(q.Fields(3).AsString()) : QString();
    p.COD_MUN = q.Fields(4).AsInteger();
    p.END = tSpedArquivo::fStr(q.Fields(5).AsString());
    p.NUM = digitos(q.Fields(6).AsString());
    p.COMPL = tSpedArquivo::fStr(q.Fields(7).AsString());
    p.BAIRRO = tSpedArquivo::fStr(q.Fields(8).AsString());
    e.l0150.append(p);
}

// Adds a product to the current establishment once, together with its unit. The H010 and K200
// records name products by the same code, so a product has to pass through here to have its 0200
// record.
void tSpedGeracao::IncItem(int codigo)
{
    t0140 &e = estabAtual();
    if (e.itens.contains(codigo)) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.codncm, e.codcest, e.estgen, e.icms_sai, a.valor AS aliqicm "
                                "FROM %1 e LEFT JOIN aliquota a ON a.codigo = e.aliquota WHERE e.codigo = :c")
                     .arg(SQL_TabelaEstoque().trimmed()),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.Eof())
        Aviso(QStringLiteral("Não foi possível efetuar a inclusão do item de Código ") + QString::number(codigo) +
              QStringLiteral(" no Bloco 0200."));
    t0200 i;
    i.COD_ITEM = codigo;
    i.DESCR_ITEM = tSpedArquivo::fStr(q.Fields(1).AsString());
    QString un = tSpedArquivo::fStr(q.Fields(2).AsString());
    // sH001 replaces an empty unit by the same "UN". The two must agree, because the unit of an
    // H010 line has to be among those listed in 0190.
    if (un.isEmpty()) un = QStringLiteral("UN");
    i.UNID_INV = un;
    i.TIPO_ITEM = q.Fields(3).AsString();
    const QString icmsSai = q.Fields(7).AsString().trimmed();
    // The rate is informed only when the outgoing ICMS code is "T"; with any other code record
    // 0200 carries zero, even if the product has a rate assigned.
    i.ALIQ_ICMS = icmsSai == QLatin1String("T") ? q.Fields(8).AsCurrency() : Currency();
    const QString ncm = digitos(q.Fields(4).AsString());
    // An NCM that does not have exactly eight digits is left out rather than written incomplete.
    i.COD_NCM = ncm.size() == 8 ? ncm : QString();
    const QString cest = digitos(q.Fields(5).AsString());
    // The CEST needs both its seven digits and the outgoing code "F"; otherwise the field stays
    // empty.
    i.CEST = cest.size() == 7 && icmsSai == QLatin1String("F") ? cest : QString();
    // The genre is the first two digits of a valid NCM: 22030000 gives 22. Without one, the genre
    // stored with the product is used.
    i.COD_GEN = !i.COD_NCM.isEmpty() ? i.COD_NCM.left(2) : q.Fields(6).AsString().trimmed();
    e.itens.insert(codigo);
    e.l0200.append(i);
    if (!e.l0190.contains(un)) e.l0190.append(un);
}

// Reads the whole chart of accounts, with no filter by branch, and gives each establishment a copy
// under its own CNPJ. Rows of one account that differ only in date or reference account are
// merged, keeping the highest of each.
void tSpedGeracao::p0500()
{
    t0140 &e = estabAtual();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT f.codigo, f.nome, MAX(f.data) AS dat, f.nivel, f.tipo, f.natureza, MAX(f.contaref) AS contaref "
                                "FROM fisco_planocontacontabil f GROUP BY f.codigo, f.natureza, f.nome, f.tipo, f.nivel"),
                 &q, 60);
    for (; !q.Eof(); q.Next()) {
        t0500 c;
        c.COD_CTA = q.Fields(0).AsInteger();
        c.NOME_CTA = tSpedArquivo::fStr(q.Fields(1).AsString());
        c.DT_ALT = q.Fields(2).AsDateTime().date();
        c.NIVEL = q.Fields(3).AsInteger();
        c.IND_CTA = q.Fields(4).AsString().trimmed();
        // The nature always has two digits: "1" becomes "01", and a text that is no number becomes
        // "00".
        c.COD_NAT_CC = QStringLiteral("%1").arg(q.Fields(5).AsString().trimmed().toInt(), 2, 10, QLatin1Char('0'));
        c.COD_CTA_REF = q.Fields(6).AsString().trimmed();
        c.CNPJ_EST = e.CNPJ;
        e.l0500.append(c);
    }
}

void tSpedGeracao::s0000()
{
    codVer_ = CodVerSped(p_.contribuicoes, p_.fim);
    const tContribuinte &c = SessaoAtual().contribuinte;
    QString nome, cnpj, uf, ie, im;
    int ibge = 0;
    // The identity comes from one source as a whole: the session's taxpayer if its CNPJ has
    // digits, otherwise the configuration. Fields of the two are not mixed, so a field left blank
    // by the taxpayer stays blank.
    if (!digitos(c.GetCNPJ()).isEmpty()) {
        nome = c.GetRazaoSocial();
        cnpj = c.GetCNPJ();
        uf = c.GetUF();
        ie = c.GetInscEst();
        im = c.GetInscMunicipal();
        ibge = c.GetIBGE();
    } else {
        nome = LeConfig(QStringLiteral("RazaoSocial"));
        cnpj = SessaoAtual().cnpjEmpresa;
        uf = LeConfig(QStringLiteral("ESTADO")).trimmed().toUpper();
        ie = LeConfig(QStringLiteral("InscEst"));
        im = LeConfig(QStringLiteral("InscMunicipal"));
        ibge = LeConfig(QStringLiteral("IBGE")).trimmed().toInt();
    }
    nome = RemoveAcentos(nome.trimmed());
    // With several branches in the session the single SUFRAMA number of the configuration is not
    // written.
    const QString suframa = SessaoAtual().variasFiliais ? QString() : LeConfig(QStringLiteral("SUFRAMA")).trimmed();
    // A setting of "0" is written as 0 in both files. Anything else, an unset value included,
    // becomes 2 in EFD-Contribuições and 1 in the other file, because their code lists differ.
    const bool ativ0 = LeConfig(QStringLiteral("IND_ATIV")).trimmed() == QLatin1String("0");
    const QString ini = tSpedArquivo::fData(p_.inicio), fim = tSpedArquivo::fData(p_.fim);
    if (p_.contribuicoes)
        w(QStringLiteral("0000|") + codVer_ + u'|' + QString::number(p_.finalidade) + QStringLiteral("|||") + ini + u'|' + fim + u'|' +
          tSpedArquivo::fStr(nome) + u'|' + digitos(cnpj) + u'|' + uf.trimmed() + u'|' + QString::number(ibge) + u'|' + suframa +
          QStringLiteral("|00|") + (ativ0 ? u'0' : u'2') + u'|');
    else
        w(QStringLiteral("0000|") + codVer_ + u'|' + QString::number(p_.finalidade) + u'|' + ini + u'|' + fim + u'|' +
          tSpedArquivo::fStr(nome) + u'|' + digitos(cnpj) + QStringLiteral("||") + uf.trimmed() + u'|' + digitos(ie) + u'|' +
          QString::number(ibge) + u'|' + digitos(im) + u'|' + suframa + u'|' + p_.perfil + u'|' + (ativ0 ? u'0' : u'1') + u'|');
}

void tSpedGeracao::s0001()
{
    w(QStringLiteral("0001|0|"));
    TQuery q;
    // With no establishment the query looks for code -1, and when it finds no row the company data
    // for 0005 come from the configuration.
    int filial = estab_.isEmpty() ? -1 : estab_.first().COD_EST;
    SQL_Consulta(QStringLiteral("SELECT nome, cep, endereco, numero, complem, bairro, fone, email, blocok FROM filiais WHERE codigo = :c"),
                 {{QStringLiteral("c"), filial}}, &q, 60);
    // The block K decision is taken from the first establishment's row and kept for pK001 and
    // sK001. It is false for EFD-Contribuições and when the branch was not found.
    geraBlocoK_ = !q.Eof() && q.Fields(8).AsString().trimmed() == QLatin1String("1") && !p_.contribuicoes;
    if (!p_.contribuicoes) {
        auto acento = [](const QString &t) { return tSpedArquivo::fStr(RemoveAcentos(t.trimmed())); };
        if (!q.Eof())
            w(QStringLiteral("0005|") + acento(q.Fields(0).AsString()) + u'|' + digitos(q.Fields(1).AsString()) + u'|' +
              acento(q.Fields(2).AsString()) + u'|' + digitos(q.Fields(3).AsString()) + u'|' + acento(q.Fields(4).AsString()) + u'|' +
              acento(q.Fields(5).AsString()) + u'|' + digitos(q.Fields(6).AsString()) + QStringLiteral("||") +
              tSpedArquivo::fStr(q.Fields(7).AsString().trimmed().toLower()) + u'|');
        else
            w(QStringLiteral("0005|") + tSpedArquivo::fStr(SessaoAtual().nomeEmpresa) + u'|' + digitos(LeConfig(QStringLiteral("CEP"))) +
              u'|' + tSpedArquivo::fStr(LeConfig(QStringLiteral("ENDERECO"))) + u'|' + tSpedArquivo::fStr(LeConfig(QStringLiteral("NUMERO"))) +
              u'|' + tSpedArquivo::fStr(LeConfig(QStringLiteral("COMPLEM"))) + u'|' + tSpedArquivo::fStr(LeConfig(QStringLiteral("BAIRRO"))) +
              u'|' + digitos(LeConfig(QStringLiteral("FONE"))) + QStringLiteral("||") +
              tSpedArquivo::fStr(LeConfig(QStringLiteral("EMAIL")).trimmed().toLower()) + u'|');
    }
    auto cfg = [](const char *k) { return tSpedArquivo::fStr(LeConfig(QString::fromLatin1(k))); };
    auto dig = [](const char *k) { return digitos(LeConfig(QString::fromLatin1(k))); };
    w(QStringLiteral("0100|") + cfg("CONTABILNOME") + u'|' + dig("CONTABILCPF") + u'|' + cfg("CONTABILCRC") + u'|' + dig("CONTABILCNPJ") +
      u'|' + dig("CONTABILCEP") + u'|' + cfg("CONTABILENDERECO") + u'|' + dig("CONTABILNUMERO") + u'|' + cfg("CONTABILCOMPLEMENTO") + u'|' +
      cfg("CONTABILBAIRRO") + u'|' + dig("CONTABILFONE") + u'|' + dig("CONTABILFAX") + u'|' +
      tSpedArquivo::fStr(LeConfig(QStringLiteral("CONTABILMAIL")).trimmed().toLower()) + u'|' + cfg("CONTABILIBGE") + u'|');
    if (p_.contribuicoes) {
        const QString n = QString::number(codIncTrib_);
        QString l = QStringLiteral("0110|") + n + u'|' + n + QStringLiteral("|1|");
        // From July 2012 on, record 0110 has one more field: "9" for incidence code 2, empty for
        // code 1. Earlier periods end without it.
        if (p_.inicio >= QDate(2012, 7, 1)) l += (codIncTrib_ == 2 ? QStringLiteral("9") : QString()) + u'|';
        w(l);
    }
}

// Prints what the gathering left in each establishment: participants, then units, then products.
// Only EFD-Contribuições puts a 0140 line in front of each group.
void tSpedGeracao::s0140()
{
    for (int i = 0; i < estab_.size(); ++i) {
        atual_ = i;
        const t0140 &e = estab_[i];
        if (p_.contribuicoes)
            w(QStringLiteral("0140|") + QString::number(e.COD_EST) + u'|' + e.NOME + u'|' + e.CNPJ + u'|' + e.UF + u'|' + e.IE + u'|' +
              QString::number(e.COD_MUN) + u'|' + e.IM + u'|' + e.SUFRAMA + u'|');
        for (const t0150 &p : e.l0150) {
            // The number's length is checked only now, so a person with a missing document stops
            // the run after the file has been opened.
            if (p.CPF_CNPJ.size() != 11 && p.CPF_CNPJ.size() != 14)
                Aviso(QStringLiteral("CPF/CNPJ de '") + p.NOME + QStringLiteral("' não informado.") + u'\n' +
                      QStringLiteral("Favor atualizar o cadastro de Pessoas."));
            // CNPJ and CPF have separate fields in 0150, and exactly one of them is filled, chosen
            // by the length checked above.
            const bool pj = p.CPF_CNPJ.size() == 14;
            w(QStringLiteral("0150|") + p.COD_PART + u'|' + p.NOME + QStringLiteral("|1058|") + (pj ? p.CPF_CNPJ : QString()) + u'|' +
              (pj ? QString() : p.CPF_CNPJ) + u'|' + p.IE + u'|' + QString::number(p.COD_MUN) + QStringLiteral("||") + p.END + u'|' +
              p.NUM + u'|' + p.COMPL + u'|' + p.BAIRRO + u'|');
        }
        for (const QString &u : e.l0190) w(QStringLiteral("0190|") + u + QStringLiteral("|UNIDADE|"));
        for (const t0200 &it : e.l0200) {
            // The genre is padded to two digits: "7" becomes "07", and an empty or non-numeric
            // genre becomes "00".
            const QString gen = QStringLiteral("%1").arg(it.COD_GEN.toInt(), 2, 10, QLatin1Char('0'));
            QString l = QStringLiteral("0200|") + QString::number(it.COD_ITEM) + u'|' + it.DESCR_ITEM + QStringLiteral("|||") + it.UNID_INV +
                        u'|' + it.TIPO_ITEM + u'|' + it.COD_NCM + QStringLiteral("||") + gen + QStringLiteral("||") + v2(it.ALIQ_ICMS) + u'|';
            // The CEST field exists only in the file that is not EFD-Contribuições, so it is
            // appended to the common part of the line.
            if (!p_.contribuicoes) l += it.CEST + u'|';
            w(l);
        }
    }
    // Every establishment holds the same accounts, so one copy is enough: the last one's, which
    // carries that establishment's CNPJ. Writing them inside the loop would repeat the chart for
    // each branch.
    if (p_.contribuicoes && !estab_.isEmpty())
        for (const t0500 &c : estab_.last().l0500)
            w(QStringLiteral("0500|") + tSpedArquivo::fData(c.DT_ALT) + u'|' + c.COD_NAT_CC + u'|' + c.IND_CTA + u'|' +
              QString::number(c.NIVEL) + u'|' + QString::number(c.COD_CTA) + u'|' + c.NOME_CTA + u'|' + c.COD_CTA_REF + u'|' +
              c.CNPJ_EST + u'|');
    atual_ = 0;
}

void tSpedGeracao::s0990()
{
    w(QStringLiteral("0990|") + QString::number(arquivo_.contadorBloco(u'0') + 1));
}

// --- blocks B, E, G ----------------------------------------------------------------------

void tSpedGeracao::sB001()
{
    // Layouts up to 012 have no block B. Later ones get it with nothing to inform, just an opening
    // and a closing line.
    if (codVer_ <= QLatin1String("012")) return;
    w(QStringLiteral("B001|1"));
    w(QStringLiteral("B990|") + QString::number(arquivo_.contadorBloco(u'B') + 1));
}

void tSpedGeracao::pE001()
{
    w(QStringLiteral("E001|0|"));
}

// Works out the ICMS of the period from the fiscal registers and writes E100, E110, its
// adjustments and the amount to pay. Debits come from three queries, credits from two, and the
// previous month's credit and the reversals from tables of their own.
void tSpedGeracao::pE110()
{
    if (p_.contribuicoes) return;
    const QDate ini = p_.inicio, fim = p_.fim;
    w(QStringLiteral("E100|") + tSpedArquivo::fData(ini) + u'|' + tSpedArquivo::fData(fim) + u'|');
    const ParametrosSql par{{QStringLiteral("f"), p_.filial}, {QStringLiteral("i"), inicioDia(ini)}, {QStringLiteral("t"), fimDia(fim)}};
    // All sums share the parameters f, i and t, so a query passed to this helper has to use those
    // names. An empty result counts as zero.
    auto soma = [&](const QString &sql) {
        TQuery q;
        SQL_Consulta(sql, par, &q, 60);
        return q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    };
    // Sales of the fiscal printers are dated by the movement day of the printer's record, while
    // the other outgoing documents go by their date of issue.
    Currency debitos = soma(QStringLiteral(
        "SELECT COALESCE(SUM(i.tributado), 0) FROM fc_regs r JOIN fc_regsecf e ON e.codigo = r.codigo JOIN fc_regsi i ON "
        "i.codigo = r.codigo WHERE r.posicao = 'F' AND r.codfil = :f AND e.ecfdtmovto BETWEEN :i AND :t AND TRIM(i.tipoop) = '1'"));
    debitos += soma(QStringLiteral("SELECT COALESCE(SUM(i.tributado), 0) FROM fc_regs r JOIN fc_regsi i ON i.codigo = r.codigo "
                                   "WHERE r.posicao = 'F' AND r.codfil = :f AND r.especie = '65' AND r.dtemissao BETWEEN :i AND :t"));
    Currency creditos;
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT TRIM(n.operacao), COALESCE(SUM(i.tributado), 0) FROM fc_regs r JOIN fc_nf n ON n.codigo = "
                                    "r.codvinculado AND n.posicao = 'F' JOIN fc_regsi i ON i.codigo = r.codigo WHERE r.posicao = 'F' "
                                    "AND r.codfil = :f AND r.dtemissao BETWEEN :i AND :t GROUP BY TRIM(n.operacao)"),
                     par, &q, 60);
        for (; !q.Eof(); q.Next()) {
            // Linked notes with operation "EN" are the firm's own notes that bring a credit. Every
            // other operation counts as a debit.
            if (q.Fields(0).AsString().trimmed() == QLatin1String("EN")) creditos += q.Fields(1).AsCurrency();
            else debitos += q.Fields(1).AsCurrency();
        }
    }
    creditos += soma(QStringLiteral("SELECT COALESCE(SUM(i.tributado), 0) FROM fc_rege r JOIN fc_regei i ON i.codigo = r.codigo "
                                    "WHERE r.posicao = 'F' AND r.codfil = :f AND r.dtentrada BETWEEN :i AND :t"));
    // Going back one day from the first of the month also handles the turn of the year: for
    // January 2024 it gives 31 December 2023, so the credit is looked up under year 2023, month
    // 12.
    const QDate anterior = QDate(ini.year(), ini.month(), 1).addDays(-1);
    Currency credAnt;
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT credito FROM fc_credant WHERE tributo = 'I' AND ano = :a AND mes = :m AND codfil = :f"),
                     {{QStringLiteral("a"), anterior.year()}, {QStringLiteral("m"), anterior.month()}, {QStringLiteral("f"), p_.filial}},
                     &q, 60);
        // A month without a stored credit leaves the carried balance at zero.
        if (!q.Eof()) credAnt = q.Fields(0).AsCurrency();
    }
    Currency estornoCred, estornoDeb;
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT TRIM(tipo), valor FROM fc_estornocreditodebito WHERE ano = :a AND mes = :m AND codfil = :f"),
                     {{QStringLiteral("a"), ini.year()}, {QStringLiteral("m"), ini.month()}, {QStringLiteral("f"), p_.filial}}, &q, 60);
        for (; !q.Eof(); q.Next()) {
            if (q.Fields(0).AsString() == QLatin1String("C")) estornoCred = q.Fields(1).AsCurrency();
            else if (q.Fields(0).AsString() == QLatin1String("D")) estornoDeb = q.Fields(1).AsCurrency();
        }
    }
    // the reversals enter the balance as the layout works it out: a credit
    // reversal on the debit side, a debit reversal on the credit side
    const tApuracaoIcms a =
        ApuraIcms(debitos + estornoCred, creditos + estornoDeb, credAnt, p_.filial < 0 ? Currency() : fisco_CalculaFecp(ini, fim));
    const QString z = v2(Currency());
    // Debits and credits are printed without the reversals, which have fields of their own. They
    // were added only to the values given to ApuraIcms; printing the enlarged sums would count
    // each reversal twice.
    w(QStringLiteral("E110|") + v2(debitos) + u'|' + z + u'|' + z + u'|' + v2(estornoCred) + u'|' + v2(creditos) + u'|' + z + u'|' + z +
      u'|' + v2(estornoDeb) + u'|' + v2(credAnt) + u'|' + v2(a.saldo) + u'|' + v2(a.deducoes) + u'|' + v2(a.aRecolher) + u'|' +
      v2(a.credorTransportar) + u'|' + z);
    const QString uf = LeConfig(QStringLiteral("ESTADO")).trimmed().toUpper();
    // Each adjustment in E110 is explained by an E111 line, written only when its amount is above
    // zero. The code is the state's abbreviation followed by a fixed number.
    if (a.deducoes > Currency()) w(QStringLiteral("E111|") + uf + QStringLiteral("040010|Adicional relativo ao FECP|") + v2(a.deducoes));
    if (estornoCred > Currency()) w(QStringLiteral("E111|") + uf + QStringLiteral("019999|OUTROS|") + v2(estornoCred));
    if (estornoDeb > Currency()) w(QStringLiteral("E111|") + uf + QStringLiteral("039999|OUTROS|") + v2(estornoDeb));
    // No payment record is written for a month that ends in zero or in a credit.
    if (a.aRecolher > Currency()) {
        // The last day of the month plus ten days is the 10th of the next month: a period ending
        // in February 2024 falls due on 10 March 2024.
        const QDate vencimento = QDate(fim.year(), fim.month(), fim.daysInMonth()).addDays(10);
        // COD_REC is required by the layout: the firm's own revenue code when
        // configured, else the codes of ES and RJ; without one the file
        // would be refused, so the run stops here
        QString codRec = LeConfig(QStringLiteral("SpedCodReceitaIcms")).trimmed();
        if (codRec.isEmpty())
            codRec = uf == QLatin1String("ES") ? QStringLiteral("121-0") : uf == QLatin1String("RJ") ? QStringLiteral("0213") : QString();
        if (codRec.isEmpty())
            Aviso(QStringLiteral("Código de receita do ICMS a recolher (registro E116) não configurado para a UF ") +
                  (uf.isEmpty() ? QStringLiteral("da empresa") : uf) +
                  QStringLiteral(".\nInforme-o nas configurações do SPED e gere o arquivo novamente."));
        QString l = QStringLiteral("E116|000|") + v2(a.aRecolher) + u'|' + tSpedArquivo::fData(vencimento) + u'|' + codRec + QStringLiteral("|||||");
        // Periods from 2011 on also name the reference month: an end date of 31 March 2024 gives
        // "032024".
        if (ini >= QDate(2011, 1, 1)) l += fim.toString(QStringLiteral("MMyyyy")) + u'|';
        w(l);
    }
}

void tSpedGeracao::pE990()
{
    if (p_.contribuicoes) {
        // block E is no part of this file: its opening line leaves the buffer again
        const QStringList &l = arquivo_.listaLinhas();
        // Searched from the end, because E001 is among the last lines written by now. The loop
        // stops at once after the removal, since the positions in the list have changed. The
        // buffered lines carry the leading bar that the texts given to w leave out.
        for (int i = int(l.size()) - 1; i >= 0; --i)
            if (l.at(i).startsWith(QLatin1String("|E001|"))) {
                arquivo_.RetiraLinha(i);
                break;
            }
        return;
    }
    w(QStringLiteral("E990|") + QString::number(arquivo_.contadorBloco(u'E') + 1));
}

void tSpedGeracao::pG001()
{
    // Block G is written only for periods from 2011 on, and without content.
    if (p_.contribuicoes || p_.inicio.year() < 2011) return;
    w(QStringLiteral("G001|1"));
    w(QStringLiteral("G990|") + QString::number(arquivo_.contadorBloco(u'G') + 1));
}

// --- blocks H and K ---------------------------------------------------------------------

void tSpedGeracao::pH001()
{
    est_ListaInventario().clear();
    h005_ = tH005();
    comInventario_ = false;
    const QString opcao = p_.inventario.trimmed();
    const bool escolhido = inventarioEscolhido(opcao);
    // Without a chosen reason an ordinary run simply has no inventory, while mode 2 goes on to the
    // message below.
    if (p_.contribuicoes || (!escolhido && SessaoAtual().modoExecucao != 2)) return;
    if (!escolhido) Aviso(QStringLiteral("Escolha o motivo do inventário (registro H005) para gerar o arquivo."));
    h005_.MOT_INV = opcao.left(2);
    // Reason "01" refers to the close of the previous year: a period ending on 28 February 2023
    // takes 31 December 2022. Other reasons use the last day of the period.
    h005_.DT_INV = h005_.MOT_INV == QLatin1String("01") ? QDate(p_.fim.year() - 1, 12, 31) : p_.fim;
    est_Inventario(false, false, true, QDateTime(h005_.DT_INV, QTime(23, 59, 59)));
    comInventario_ = true;
    for (const tEst_Inventario &i : est_ListaInventario()) {
        // Products with no stock or negative stock are left out. sH001 applies the same test; if
        // the two differed, H010 could name a product without a 0200 record.
        if (i.total <= Currency()) continue;
        IncItem(i.codigo);
        // Each product is rounded before it is added, exactly as sH001 rounds the H010 values, so
        // the H005 total equals the sum of its lines. Rounding only the final sum could be off by
        // cents.
        h005_.VL_INV += (i.custo * i.total).rounded(2);
    }
}

void tSpedGeracao::sH001()
{
    status(QStringLiteral("Aguarde, efetivando Bloco H (Inventário) ..."));
    std::vector<const tEst_Inventario *> itens;
    // comInventario_ guards against reading the shared list when pH001 prepared no inventory for
    // this run.
    if (comInventario_)
        for (const tEst_Inventario &i : est_ListaInventario())
            if (i.total > Currency()) itens.push_back(&i);
    // The block is always opened and closed; it is marked as having content only if at least one
    // product has stock.
    w(QStringLiteral("H001|") + (itens.empty() ? u'1' : u'0') + u'|');
    if (!itens.empty()) {
        status(QStringLiteral("Aguarde, escriturando Bloco H (Inventário) ..."));
        w(QStringLiteral("H005|") + tSpedArquivo::fData(h005_.DT_INV) + u'|' + v2(h005_.VL_INV) + u'|' + h005_.MOT_INV + u'|');
        for (const tEst_Inventario *i : itens) {
            const QString valor = v2((i->custo * i->total).rounded(2));
            QString un = tSpedArquivo::fStr(i->un);
            if (un.isEmpty()) un = QStringLiteral("UN");
            w(QStringLiteral("H010|") + QString::number(i->codigo) + u'|' + un + u'|' + tSpedArquivo::fValor(i->total, 3) + u'|' +
              tSpedArquivo::fValor(i->custo, 6) + u'|' + valor + QStringLiteral("|0|||0|") + valor + u'|');
        }
    }
    w(QStringLiteral("H990|") + QString::number(arquivo_.contadorBloco(u'H') + 1));
}

// Recalculates the shared list as of the end of the period, since the inventory of block H may
// refer to the end of the previous year.
void tSpedGeracao::pK001()
{
    if (!geraBlocoK_) return;
    est_ListaInventario().clear();
    est_Inventario(false, false, true, QDateTime(p_.fim, QTime(23, 59, 59)));
}

void tSpedGeracao::sK001()
{
    // a branch without the block K box has the block with nothing to inform
    if (!geraBlocoK_) {
        BlocoVazio(u'K');
        return;
    }
    static const QStringList tipos{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("10")};
    w(QStringLiteral("K001|0"));
    // from layout 017 the block names its kind: "2", the stock balances only
    if (codVer_ >= QLatin1String("017")) w(QStringLiteral("K010|2|"));
    w(QStringLiteral("K100|") + tSpedArquivo::fData(p_.inicio) + u'|' + tSpedArquivo::fData(p_.fim) + u'|');
    // Only the products of the first establishment are looked up, the same one whose row switched
    // block K on.
    const t0140 *e = estab_.isEmpty() ? nullptr : &estab_.first();
    for (const tEst_Inventario &i : est_ListaInventario()) {
        const t0200 *item = e ? e->Item(i.codigo) : nullptr;
        // A balance needs a 0200 record to refer to, so products that no document or inventory
        // brought in are skipped, and so are types outside the list above.
        if (!item || !tipos.contains(item->TIPO_ITEM.trimmed())) continue;
        // Unlike block H, a product without stock is kept here: zero is written as it is, and a
        // negative balance goes out as zero.
        const Currency qtd = i.total < Currency() ? Currency() : i.total;
        w(QStringLiteral("K200|") + tSpedArquivo::fData(p_.fim) + u'|' + QString::number(i.codigo) + u'|' + tSpedArquivo::fValor(qtd, 3) +
          QStringLiteral("|0||"));
    }
    w(QStringLiteral("K990|") + QString::number(arquivo_.contadorBloco(u'K') + 1));
}

// --- block 1 -------------------------------------------------------------------------------

void tSpedGeracao::p1600()
{
    cartoes_.clear();
    if (p_.contribuicoes || codVer_ < QLatin1String("006")) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT adm.resp, adm.op, MAX(c.nome) AS nome, MAX(c.cpfcgc) AS cpfcnpj, SUM(i.valor) AS valor "
                                "FROM icartao i JOIN venda v ON v.codigo = i.nvenda AND v.cancelado IS NULL AND v.codfil = :f AND "
                                "v.data BETWEEN :i AND :t JOIN admc adm ON adm.codigo = i.admc JOIN cliente c ON c.codigo = adm.resp "
                                "LEFT JOIN cidades cit ON cit.codigo = c.municipio GROUP BY adm.op, adm.resp ORDER BY 4"),
                 {{QStringLiteral("f"), p_.filial}, {QStringLiteral("i"), inicioDia(p_.inicio)}, {QStringLiteral("t"), fimDia(p_.fim)}},
                 &q, 60);
    for (; !q.Eof(); q.Next())
        cartoes_.append({digitos(q.Fields(3).AsString()), q.Fields(1).AsString().trimmed(), q.Fields(4).AsCurrency(),
                         q.Fields(0).AsInteger()});
    // runs of equal digits (the stored text may punctuate one CNPJ differently)
    std::stable_sort(cartoes_.begin(), cartoes_.end(), [](const Cartao &a, const Cartao &b) { return a.cpfcnpj < b.cpfcnpj; });
}

void tSpedGeracao::s1001()
{
    auto &g = GanchosSped();
    QChar indMov;
    // For EFD-Contribuições the block has content only if the hook is set and confirms it. For the
    // other file it does from layout 006 on, because record 1010 is then always written.
    if (p_.contribuicoes) indMov = g.tem1100 && g.tem1100(*this) ? u'0' : u'1';
    else indMov = codVer_ < QLatin1String("006") ? u'1' : u'0';
    w(QStringLiteral("1001|") + indMov + u'|');
    if (!p_.contribuicoes && codVer_ > QLatin1String("005")) {
        // the card totals were read with the gathering (p1600)
        QString l = QStringLiteral("1010|N|N|N|N|N|N|") + (cartoes_.isEmpty() ? u'N' : u'S') + QStringLiteral("|N|N");
        // The number of indicators grows with the layout: nine up to 012, twelve in 013 and
        // thirteen from 014 on.
        if (codVer_ > QLatin1String("012")) l += QStringLiteral("|N|N|N");
        if (codVer_ > QLatin1String("013")) l += QStringLiteral("|N");
        w(l + u'|');
        // Takes one administrator per pass, adding up its neighbouring rows, which works only
        // because p1600 sorted the list by CNPJ. Rows of one CNPJ with C 100.00 and D 40.00 give a
        // single 1600 line with 100.00 and 40.00.
        for (int i = 0; i < cartoes_.size();) {
            int j = i;
            Currency credito, debito;
            // Operation "C" is added to credit, and any other value to debit.
            for (; j < cartoes_.size() && cartoes_[j].cpfcnpj == cartoes_[i].cpfcnpj; ++j)
                (cartoes_[j].op == QLatin1String("C") ? credito : debito) += cartoes_[j].valor;
            if (credito + debito > Currency())
                w(QStringLiteral("1600|") + cartoes_[i].cpfcnpj + u'|' + v2(credito) + u'|' + v2(debito) + u'|');
            i = j;
        }
    }
    if (p_.contribuicoes) {
        if (g.s1100) g.s1100(*this);
    }
    w(QStringLiteral("1990|") + QString::number(arquivo_.contadorBloco(u'1') + 1));
}

// Settles the month. Debits 1000, credits 700, earlier credit 100 and FECP 50 give a balance of
// 200, a deduction of 50 and 150 to pay. At most one of the amount to pay and the credit carried
// forward is above zero.
tApuracaoIcms ApuraIcms(Currency debitos, Currency creditos, Currency creditoAnterior, Currency fecp)
{
    tApuracaoIcms a;
    a.saldo = debitos - creditos - creditoAnterior;
    if (a.saldo >= Currency()) {
        // A negative FECP counts as none, so it cannot raise the amount to pay.
        a.deducoes = fecp < Currency() ? Currency() : fecp;
        a.aRecolher = a.saldo - a.deducoes;
        // A deduction larger than the balance turns the rest into credit: balance 200 and FECP 250
        // leave nothing to pay and 50 to carry forward.
        if (a.aRecolher < Currency()) {
            a.credorTransportar = -a.aRecolher;
            a.aRecolher = Currency();
        }
    } else {
        // With debits 500, credits 700 and earlier credit 100, the 300 left over is carried
        // forward as a positive number and the balance is shown as zero. The FECP is not deducted
        // in this case.
        a.credorTransportar = -a.saldo;
        a.saldo = Currency();
    }
    return a;
}
