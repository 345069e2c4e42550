/*
 * Builds the electronic manifest as XML, trades files with UniNFe to have it authorised,
 * cancelled, closed or queried, and writes the outcome back to fc_mdfe. GerarMDFeXml gets or
 * reuses the key and calls the MDFeXml_ block writers in document order, while EnviarMDFe delivers
 * the finished file and follows it from lot to receipt to protocol. Requests go out as files in
 * PastaEnvio, and answers are awaited in PastaRetorno under names derived from the key, lot or
 * receipt. Those values live in variables shared by the whole unit, so one manifest at a time can
 * be built or sent. The branch's environment has to be loaded before a folder path is composed.
 */
#include "fiscal/mdfe/UnitFuncoesMDFE.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "fiscal/nfe/ServicosNFe.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Currency.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamWriter>
#include <cmath>
#include <memory>

namespace {

// Used by the manifest, the event documents and the situation query alike, so a change here
// changes the three kinds of request together.
const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// Key of the manifest in progress. MDFeXml_Ide cuts cMDF and cDV out of it, and AguardaLoteMDFe
// names its answer files by it, so it must be set before either runs.
QString chaveAtual;
// Set by EnviarMDFe from the lot answer; AguardaReciboMDFe builds its file names from it. Zero
// means that no lot was obtained.
int loteAtual = 0;
// The receipt names the files that AguardaProtocoloMDFe waits for, so it has to be filled first.
// The protocol is what EnviarMDFe stores as mdfe_protid on authorisation.
QString reciboAtual, protocoloAtual;

// The document under construction (one at a time).
QXmlStreamWriter *xml = nullptr;

// The literals hold accented Portuguese text in UTF-8, which QString::fromLatin1 would garble.
QString S(const char *t) { return QString::fromUtf8(t); }

// Writes through the shared pointer, which is set only while GerarMDFeXml runs; a block writer
// called outside it would dereference null.
void elemento(const QString &nome, const QString &valor) { xml->writeTextElement(nome, valor); }

// Any configured value other than 1 is written as 2, so nothing but an explicit 1 selects the
// first environment.
int ambienteNFe() { return LeConfigInteiro(QStringLiteral("nfeAmbiente")) == 1 ? 1 : 2; }

// Tare and capacity are stored with decimals; the layout takes whole kilograms.
QString quilos(const TField &f)
{
    // A null weight becomes an empty text, not "0", so the element is still written but without
    // content. A stored 7850.6 comes out as "7851".
    if (f.IsNull()) return QString();
    return QString::number(qRound64(f.AsFloat()));
}

QString txt(const TField &f) { return f.AsString().trimmed(); }

// Binds the manifest code as :c, the name that the queries passed this list must use for it.
ParametrosSql cod(int codigo) { return {{QStringLiteral("c"), codigo}}; }

// Takes the arguments in a different order from SQL_Consulta. The result set in q is replaced on
// each call, so rows still needed must be copied out before q is used again.
void consulta(const QString &sql, TQuery &q, const ParametrosSql &p) { SQL_Consulta(sql, p, &q, 60); }

bool existeArquivo(const QString &a) { return QFileInfo::exists(a); }

} // namespace

// Returns the key last set by key generation, by a send or by SetChaveMDFeAtual. It can be empty,
// since a failed key request and the start of a send both clear it.
QString ChaveMDFeAtual() { return chaveAtual; }
void SetChaveMDFeAtual(const QString &chave) { chaveAtual = chave; }

// Accepts exactly 44 digits whose last one agrees with the check digit computed from the first 43.
// The length test comes first, so left(43) and at(43) stay within the text.
bool ChaveMDFeValida(const QString &chave)
{
    if (chave.size() != 44 || soNumero(chave) != chave) return false;
    int dv = -1;
    return nfe::DigitoChaveNFe(dv, chave.left(43)) && dv == chave.at(43).digitValue();
}

// Shifts the stored body type down by one, keeping two digits: "01" becomes "00" and "06" becomes
// "05". Any other text, such as an empty one or "07", comes back merely trimmed, so a value must
// pass through here once only: a second pass would turn "03" into "02" and then "01".
QString TipoCarroceriaMDFe(const QString &armazenado)
{
    const QString t = armazenado.trimmed();
    static const QStringList validos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                        QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
    if (!validos.contains(t)) return t;
    return QStringLiteral("%1").arg(t.toInt() - 1, 2, 10, QLatin1Char('0'));
}

// Registers the three update routines with a shared body. AtuMDFeChave and executaRotina call it
// before each use, so the routine names are known whichever of them runs first, and registration
// is repeated on later calls.
void RegistraRotinasMDFe()
{
    const auto num = [](const char *n) { return ParametroRotina{QString::fromLatin1(n), TipoParametro::Inteiro, 0, false}; };
    const auto texto = [](const char *n, int t) { return ParametroRotina{QString::fromLatin1(n), TipoParametro::Texto, t, false}; };
    // Builds the routine body for one column. A column name can't be a bound parameter, so it is
    // put into the SQL text; it must therefore stay a literal from the calls below, never input.
    // Param(0) is the manifest code and Param(1) the new value, matching the order in which the
    // parameters are declared.
    const auto atualiza = [](const char *coluna) {
        return [coluna](ChamadaRotina &c) {
            c.Executa(QStringLiteral("UPDATE fc_mdfe SET %1 = :v WHERE codigo = :c").arg(QLatin1String(coluna)),
                      {{QStringLiteral("v"), c.Param(1)}, {QStringLiteral("c"), c.Param(0)}});
        };
    };
    RegistraRotina(QStringLiteral("usp_AtuMDFe_Chave"), {num("@codigo"), texto("@chave", 44)}, atualiza("mdfe_key"));
    RegistraRotina(QStringLiteral("usp_AtuMDFe_Lote"), {num("@codigo"), num("@lote")}, atualiza("mdfe_lot"));
    RegistraRotina(QStringLiteral("usp_AtuMDFe_Recibo"), {num("@codigo"), texto("@recibo", 15)}, atualiza("mdfe_rec"));
}

// Stores the key on the manifest row. The values are passed by position, so they must follow the
// registered order: code first, then key.
void AtuMDFeChave(int codigo, const QString &chave)
{
    RegistraRotinasMDFe();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuMDFe_Chave"));
    sp.SetParams({codigo, chave});
    sp.ExecProc();
}

// Loads the environment of the branch that owns the manifest. Code 0 or a code without a row leads
// to branch 0 being asked for. Callers that read AmbienteNFe() folders afterwards depend on this
// having run for their own manifest.
void CarregaAmbienteMDFe(int codigo)
{
    int filial = 0;
    if (codigo != 0) {
        TQuery q;
        consulta(QStringLiteral("SELECT codfil FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
        if (!q.IsEmpty()) filial = q.Fields(0).AsInteger();
    }
    CarregaAmbienteNFeFilial(filial);
}

// Waits for the answer to a key request and leaves the key in chave. It is cleared first, so an
// empty text is what the caller sees after a timeout or a refusal. The stem must end in a dot,
// because the two extensions are appended directly: "123-ret-gerar-chave." gives
// "123-ret-gerar-chave.txt" and "123-ret-gerar-chave.err".
void AguardaChaveMDFe(const QString &stem, QString &chave)
{
    chave.clear();
    const QString base = AmbienteNFe().PastaRetorno + stem;
    MsgStatus(S("Aguardando retorno da Chave da NF-e..."));
    const QString ok = base + QStringLiteral("txt"), erro = base + QStringLiteral("err");
    if (AguardaArquivosNFe({ok, erro}).isEmpty()) {
        MsgAlerta(S("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\n") + SemRespostaNFe());
        return;
    }
    MsgStatus(S("Obtendo Chave da NF-e..."));
    // The regular answer wins if both files exist; the error file is read only when the other is
    // absent.
    const QString arquivo = existeArquivo(ok) ? ok : erro;
    const QString resposta = LeArquivoTexto(arquivo);
    MsgStatus(S("Tratando obtenção de informações de Chave NF-e..."));
    // The answer is upper-cased for the test only, so the status matches in either case while the
    // key is taken from the text as received.
    if (resposta.toUpper().contains(QStringLiteral("CSTAT=01")))
        chave = ChaveDaRespostaNFe(resposta);
    else
        MsgAlerta(S("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\n") + resposta);
    // Removed after a refusal as well as a success. The file name carries only the manifest
    // number, so a leftover would answer the next request for that number at once.
    QFile::remove(arquivo);
}

// Asks UniNFe for a new key by a text request and stores it on the manifest. An unknown manifest
// returns with chave empty and chaveAtual untouched; a failed request clears chaveAtual too, but
// leaves the key stored in the database as it was.
void ObterChaveMDFe(int codigo, QString &chave)
{
    chave.clear();
    TQuery q;
    consulta(QStringLiteral("SELECT m.numero, m.serie, m.dtemissao, m.codfil, f.cnpj FROM fc_mdfe m "
                            "JOIN filiais f ON f.codigo = m.codfil WHERE m.codigo = :c"),
             q, cod(codigo));
    if (q.IsEmpty()) return;
    tDaoFilial filial;
    filial.Carrega(q.FieldByName(QStringLiteral("codfil")).AsInteger());
    // Must precede the file name below, since PastaEnvio belongs to the loaded branch.
    CarregaAmbienteMDFe(codigo);
    const QString numero = txt(q.FieldByName(QStringLiteral("numero")));
    const QString nome = AmbienteNFe().PastaEnvio + numero + QStringLiteral("-gerar-chave.txt");
    // Drops a request left from an earlier attempt for the same number before the new one is
    // written.
    QFile::remove(nome);
    // One name and value pair per line, split by a bar and ended by CR LF. AAMM is the two-digit
    // year followed by the month of issue, so May 2024 gives "2405", and the CNPJ is reduced to
    // its digits.
    const QString conteudo =
        QStringLiteral("UF|%1\r\nnNF|%2\r\nmod|58\r\nserie|%3\r\nAAMM|%4\r\nCNPJ|%5\r\n")
            .arg(CodigoIBGEdaUF(filial.GetCidade().GetUF()))
            .arg(numero, txt(q.FieldByName(QStringLiteral("serie"))),
                 q.FieldByName(QStringLiteral("dtemissao")).AsDateTime().toString(QStringLiteral("yyMM")),
                 soNumero(q.FieldByName(QStringLiteral("cnpj")).AsString()));
    {
        // Written under another name first, so UniNFe never reads half a request.
        QSaveFile f(nome);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo.toUtf8()) < 0 || !f.commit())
            MsgAlertaAborta(S("Não foi possível gravar o pedido de chave da MDF-e em \"") + nome + S("\"."));
    }
    MsgStatus(S("Aguardando retorno da Chave da MDF-e..."));
    AguardaChaveMDFe(numero + QStringLiteral("-ret-gerar-chave."), chave);
    chaveAtual = chave;
    MsgStatus(S("Obtendo Chave da MDF-e..."));
    if (chave.isEmpty()) return;
    AtuMDFeChave(codigo, chave);
}

// Writes the identification block. The rest of the method relies on MsgAlertaAborta not returning,
// because m may have no row at that point. Besides the manifest row it draws on the branch's city,
// the loading cities, the states crossed and chaveAtual.
void MDFeXml_Ide(int codigo)
{
    TQuery m;
    consulta(QStringLiteral("SELECT modelo, serie, numero, dtemissao, ufdescarregamento, codfil FROM fc_mdfe WHERE codigo = :c"),
             m, cod(codigo));
    if (m.IsEmpty() || txt(m.FieldByName(QStringLiteral("modelo"))) != QStringLiteral("58"))
        MsgAlertaAborta(S("Nota fiscal informada não é de modelo 58 (NF-e).\nNão é possível concluir a solicitação."));
    tDaoFilial filial;
    filial.Carrega(m.FieldByName(QStringLiteral("codfil")).AsInteger());
    TQuery cid;
    consulta(QStringLiteral("SELECT ibge, nome, uf FROM cidades WHERE codigo IN "
                            "(SELECT cidade FROM fc_mdfe_localcarregamentos WHERE codmdfe = :c)"),
             cid, cod(codigo));
    xml->writeStartElement(QStringLiteral("ide"));
    elemento(QStringLiteral("cUF"), QString::number(CodigoIBGEdaUF(filial.GetCidade().GetUF())));
    elemento(QStringLiteral("tpAmb"), QString::number(ambienteNFe()));
    elemento(QStringLiteral("tpEmit"), QStringLiteral("2"));
    elemento(QStringLiteral("mod"), QStringLiteral("58"));
    elemento(QStringLiteral("serie"), txt(m.FieldByName(QStringLiteral("serie"))));
    elemento(QStringLiteral("nMDF"), txt(m.FieldByName(QStringLiteral("numero"))));
    // Positions count from zero: characters 35 to 42 are the numeric code inside the key and
    // character 43 is its check digit. Taking both from chaveAtual keeps them in agreement with
    // the Id attribute, which GerarMDFeXml builds from the same key.
    elemento(QStringLiteral("cMDF"), chaveAtual.mid(35, 8));
    elemento(QStringLiteral("cDV"), chaveAtual.mid(43, 1));
    elemento(QStringLiteral("modal"), QStringLiteral("1"));
    elemento(QStringLiteral("dhEmi"), DataHoraNFe(m.FieldByName(QStringLiteral("dtemissao")).AsDateTime()));
    elemento(QStringLiteral("tpEmis"), QStringLiteral("1"));
    elemento(QStringLiteral("procEmi"), QStringLiteral("0"));
    elemento(QStringLiteral("verProc"), QStringLiteral("9.5"));
    // The starting state is that of the first loading city the query returns. With no loading city
    // the element is written empty and the loop below adds nothing.
    elemento(QStringLiteral("UFIni"), cid.IsEmpty() ? QString() : txt(cid.FieldByName(QStringLiteral("uf"))));
    elemento(QStringLiteral("UFFim"), txt(m.FieldByName(QStringLiteral("ufdescarregamento"))));
    for (cid.First(); !cid.Eof(); cid.Next()) {
        xml->writeStartElement(QStringLiteral("infMunCarrega"));
        elemento(QStringLiteral("cMunCarrega"), txt(cid.FieldByName(QStringLiteral("ibge"))));
        elemento(QStringLiteral("xMunCarrega"), txt(cid.FieldByName(QStringLiteral("nome"))));
        xml->writeEndElement();
    }
    TQuery per;
    consulta(QStringLiteral("SELECT uf FROM fc_mdfe_percursos WHERE codmdfe = :c"), per, cod(codigo));
    for (; !per.Eof(); per.Next()) {
        xml->writeStartElement(QStringLiteral("infPercurso"));
        elemento(QStringLiteral("UFPer"), txt(per.Fields(0)));
        xml->writeEndElement();
    }
    xml->writeEndElement();
}

// Writes the issuer block from the manifest's branch. The LEFT JOIN keeps a branch whose city
// isn't found, in which case cMun, xMun and UF are empty instead of the whole block losing its
// data.
void MDFeXml_Emit(int codigo)
{
    TQuery f;
    consulta(QStringLiteral("SELECT f.cnpj, f.inscest, f.nome, f.fantasia, f.endereco, f.numero, f.bairro, f.cep, "
                            "c.nome AS cidnome, c.ibge, c.uf FROM fc_mdfe m JOIN filiais f ON f.codigo = m.codfil "
                            "LEFT JOIN cidades c ON c.codigo = f.cidade WHERE m.codigo = :c"),
             f, cod(codigo));
    // Yields an empty text when the query has no row, so the block keeps its full structure
    // without touching fields of an empty result.
    const auto v = [&f](const char *c) { return f.IsEmpty() ? QString() : txt(f.FieldByName(QString::fromLatin1(c))); };
    xml->writeStartElement(QStringLiteral("emit"));
    elemento(QStringLiteral("CNPJ"), soNumero(v("cnpj")));
    elemento(QStringLiteral("IE"), soNumero(v("inscest")));
    elemento(QStringLiteral("xNome"), v("nome"));
    elemento(QStringLiteral("xFant"), v("fantasia"));
    xml->writeStartElement(QStringLiteral("enderEmit"));
    elemento(QStringLiteral("xLgr"), v("endereco"));
    elemento(QStringLiteral("nro"), v("numero"));
    elemento(QStringLiteral("xBairro"), v("bairro"));
    elemento(QStringLiteral("cMun"), v("ibge"));
    elemento(QStringLiteral("xMun"), v("cidnome"));
    elemento(QStringLiteral("CEP"), soNumero(v("cep")));
    elemento(QStringLiteral("UF"), v("uf"));
    xml->writeEndElement();
    xml->writeEndElement();
}

// Writes the road block: towing vehicle, drivers and, where there is one, the trailer. Without a
// matching vehicle row the whole block is left out, drivers included.
void MDFeXml_InfModal(int codigo)
{
    TQuery v;
    consulta(QStringLiteral("SELECT v.* FROM veiculotransporte v JOIN fc_mdfe m ON m.codveiculo = v.codigo WHERE m.codigo = :c"),
             v, cod(codigo));
    if (v.IsEmpty()) return;
    // The explicit return type makes this hand back a reference to the field of v; plain auto
    // deduction would try to copy the TField.
    const auto c = [&v](const char *n) -> const TField & { return v.FieldByName(QString::fromLatin1(n)); };
    xml->writeStartElement(QStringLiteral("infModal"));
    xml->writeAttribute(QStringLiteral("versaoModal"), QStringLiteral("3.00"));
    xml->writeStartElement(QStringLiteral("rodo"));
    xml->writeStartElement(QStringLiteral("veicTracao"));
    elemento(QStringLiteral("cInt"), txt(c("codigo")));
    elemento(QStringLiteral("placa"), txt(c("placaveiculo")));
    elemento(QStringLiteral("tara"), quilos(c("taraveiculo")));
    // Drivers use a query of their own because the vehicle row in v is read again after the loop.
    // They are written between tara and tpRod because the layout fixes the order of the elements.
    TQuery cond;
    consulta(QStringLiteral("SELECT nome, cpfcgc FROM cliente WHERE codigo IN "
                            "(SELECT codcli FROM fc_mdfe_condutores WHERE codmdfe = :c)"),
             cond, cod(codigo));
    for (; !cond.Eof(); cond.Next()) {
        xml->writeStartElement(QStringLiteral("condutor"));
        elemento(QStringLiteral("xNome"), txt(cond.Fields(0)));
        elemento(QStringLiteral("CPF"), soNumero(txt(cond.Fields(1))));
        xml->writeEndElement();
    }
    elemento(QStringLiteral("tpRod"), txt(c("rodadoveiculo")));
    elemento(QStringLiteral("tpCar"), TipoCarroceriaMDFe(c("carroceriaveiculo").AsString()));
    elemento(QStringLiteral("UF"), txt(c("ufveiculo")));
    xml->writeEndElement();
    // The plate decides whether there is a trailer; its other columns are ignored when the plate
    // is blank.
    if (!txt(c("placareboque")).isEmpty()) {
        xml->writeStartElement(QStringLiteral("veicReboque"));
        elemento(QStringLiteral("placa"), txt(c("placareboque")));
        elemento(QStringLiteral("tara"), quilos(c("tarareboque")));
        elemento(QStringLiteral("capKG"), quilos(c("capacidadereboque")));
        elemento(QStringLiteral("tpCar"), TipoCarroceriaMDFe(c("carroceriareboque").AsString()));
        elemento(QStringLiteral("UF"), txt(c("ufreboque")));
        xml->writeEndElement();
    }
    xml->writeEndElement();
    xml->writeEndElement();
}

// Writes the notes grouped by unloading city. The city list joins two sources, typed keys and the
// cities of the linked notes' clients, and each city then collects keys from both. With typed keys
// for city 10 and notes for cities 10 and 20, the list is 10, 20, and city 10 holds its note keys
// followed by its typed ones.
void MDFeXml_InfDoc(int codigo)
{
    struct Cidade
    {
        int codigo;
        QString ibge, nome;
    };
    // The cities are copied to a list because q is reused for the keys inside the loop, which
    // would destroy a result set still being walked.
    QList<Cidade> cidades;
    TQuery q;
    consulta(QStringLiteral("SELECT DISTINCT k.codcidade, c.ibge, c.nome FROM fc_mdfe_local_chavemanual k "
                            "LEFT JOIN cidades c ON c.codigo = k.codcidade WHERE k.codmdfe = :c"),
             q, cod(codigo));
    for (; !q.Eof(); q.Next()) cidades.append({q.Fields(0).AsInteger(), txt(q.Fields(1)), q.Fields(2).AsString()});
    // Leaves out the cities already listed through typed keys; otherwise such a city would open a
    // second infMunDescarga with the same notes again.
    consulta(QStringLiteral("SELECT codigo, ibge, nome FROM cidades WHERE codigo IN "
                            "(SELECT cl.municipio FROM fc_nf n JOIN cliente cl ON cl.codigo = n.resp "
                            "WHERE n.codigo IN (SELECT codnf FROM fc_mdfe_nfs WHERE codmdfe = :c)) "
                            "AND codigo NOT IN (SELECT codcidade FROM fc_mdfe_local_chavemanual WHERE codmdfe = :c)"),
             q, cod(codigo));
    for (; !q.Eof(); q.Next()) cidades.append({q.Fields(0).AsInteger(), txt(q.Fields(1)), q.Fields(2).AsString()});
    // No city means no infDoc element at all, not an empty one.
    if (cidades.isEmpty()) return;
    xml->writeStartElement(QStringLiteral("infDoc"));
    for (const Cidade &c : cidades) {
        xml->writeStartElement(QStringLiteral("infMunDescarga"));
        elemento(QStringLiteral("cMunDescarga"), c.ibge);
        elemento(QStringLiteral("xMunDescarga"), c.nome);
        const ParametrosSql p = {{QStringLiteral("c"), codigo}, {QStringLiteral("cid"), c.codigo}};
        consulta(QStringLiteral("SELECT n.nfe_key FROM fc_nf n JOIN cliente cl ON cl.codigo = n.resp "
                                "WHERE n.codigo IN (SELECT codnf FROM fc_mdfe_nfs WHERE codmdfe = :c) AND cl.municipio = :cid"),
                 q, p);
        // Keys are gathered from both queries before writing, as the second query overwrites the
        // rows of the first.
        QStringList chaves;
        for (; !q.Eof(); q.Next()) chaves << txt(q.Fields(0));
        consulta(QStringLiteral("SELECT nfkeymanual FROM fc_mdfe_local_chavemanual WHERE codmdfe = :c AND codcidade = :cid"), q, p);
        for (; !q.Eof(); q.Next()) chaves << txt(q.Fields(0));
        for (const QString &ch : chaves) {
            xml->writeStartElement(QStringLiteral("infNFe"));
            elemento(QStringLiteral("chNFe"), ch);
            xml->writeEndElement();
        }
        xml->writeEndElement();
    }
    xml->writeEndElement();
}

// Writes the totals, preferring those saved on the manifest. An unknown manifest writes no block.
void MDFeXml_Tot(int codigo)
{
    TQuery q;
    consulta(QStringLiteral("SELECT qtnf, valortotal, pesobruto FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
    if (q.IsEmpty()) return;
    // Only a null or blank count triggers the recalculation; a stored 0 counts as a value and is
    // kept. The replacement query returns count, value and weight in the same positions, so the
    // lines below serve both cases. It sums the notes linked in fc_mdfe_nfs, so typed keys add
    // nothing to it.
    if (q.Fields(0).IsNull() || txt(q.Fields(0)).isEmpty())
        consulta(QStringLiteral("SELECT COUNT(*), SUM(totnf), SUM(pesob) FROM fc_nf WHERE codigo IN "
                                "(SELECT codnf FROM fc_mdfe_nfs WHERE codmdfe = :c)"),
                 q, cod(codigo));
    if (q.IsEmpty()) return;
    xml->writeStartElement(QStringLiteral("tot"));
    elemento(QStringLiteral("qNFe"), QString::number(q.Fields(0).AsInteger()));
    elemento(QStringLiteral("vCarga"), ValorNFe(2, q.Fields(1).AsCurrency()));
    elemento(QStringLiteral("cUnid"), QStringLiteral("01"));
    elemento(QStringLiteral("qCarga"), ValorNFe(4, q.Fields(2).AsCurrency()));
    xml->writeEndElement();
}

// Writes the two free texts, each only when it has content, and skips the block when both are
// blank. The text for the tax office goes first because the layout orders them so, although the
// query reads them the other way round.
void MDFeXml_InfAdic(int codigo)
{
    TQuery q;
    consulta(QStringLiteral("SELECT obsc, obsf FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
    if (q.IsEmpty()) return;
    const QString obsc = txt(q.Fields(0)), obsf = txt(q.Fields(1));
    if (obsc.isEmpty() && obsf.isEmpty()) return;
    xml->writeStartElement(QStringLiteral("infAdic"));
    if (!obsf.isEmpty()) elemento(QStringLiteral("infAdFisco"), obsf);
    if (!obsc.isEmpty()) elemento(QStringLiteral("infCpl"), obsc);
    xml->writeEndElement();
}

// Produces the complete manifest file at arquivo. The document is built in memory and saved at the
// end, so an abort in a block writer leaves a file already at that path as it was.
void GerarMDFeXml(int codigo, const QString &arquivo)
{
    MsgStatusEscopo fecha;
    // An authorised (or later cancelled or closed) manifest is known to the
    // portal by its key: asking for a new one would lose it.
    TQuery q;
    consulta(QStringLiteral("SELECT posicao, mdfe_key FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
    const QString posicao = q.IsEmpty() ? QString() : txt(q.Fields(0));
    const QString guardada = q.IsEmpty() ? QString() : txt(q.Fields(1));
    QString chave;
    // The stored key is reused only if the position is A, C or E and the key also passes its check
    // digit. In the other cases a new key is requested, which replaces the one on the row.
    if (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}.contains(posicao) && ChaveMDFeValida(guardada))
        chave = guardada;
    else
        ObterChaveMDFe(codigo, chave);
    // Needed for the reused key above all: ObterChaveMDFe sets the shared key itself, but this
    // branch doesn't go through it, and MDFeXml_Ide would otherwise read the key of another
    // manifest.
    chaveAtual = chave;

    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.setAutoFormatting(true);
    xml = &w;
    // Resets the shared pointer on each way out, including an exception from a block writer, so
    // that it never outlives the local w.
    struct Libera
    {
        ~Libera() { xml = nullptr; }
    } libera;
    w.writeStartDocument(QStringLiteral("1.0"));
    // Declared before the root element is opened so that it lands on that element as a plain xmlns
    // without a prefix.
    w.writeDefaultNamespace(kNamespace);
    w.writeStartElement(kNamespace, QStringLiteral("MDFe"));
    w.writeStartElement(QStringLiteral("infMDFe"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("MDFe") + chave);
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("3.00"));
    MsgStatus(S("Gerando informações para Bloco B..."));
    // The blocks follow the layout's sequence, which isn't alphabetical in the block letters: B,
    // C, O, H, W, Z. They can't be reordered freely.
    MDFeXml_Ide(codigo);
    MsgStatus(S("Gerando informações para Bloco C..."));
    MDFeXml_Emit(codigo);
    MsgStatus(S("Gerando informações para Bloco O..."));
    MDFeXml_InfModal(codigo);
    MsgStatus(S("Gerando informações para Bloco H..."));
    MDFeXml_InfDoc(codigo);
    MsgStatus(S("Gerando informações para Bloco W..."));
    MDFeXml_Tot(codigo);
    MsgStatus(S("Gerando informações para Bloco Z..."));
    MDFeXml_InfAdic(codigo);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();

    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // doesn't leave half a manifest under the final name.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(saida) != saida.size() || !f.commit())
        MsgAlertaAborta(S("Não foi possível gravar o arquivo da MDF-e \"") + arquivo + S("\"."));
}

namespace {

// Writes the event request, closing or cancellation, with a writer of its own instead of the
// shared xml. It returns false when the manifest doesn't exist or the file can't be saved, and
// shows no message; enviaEvento turns false into an abort.
bool geraEvento(int codigo, const QString &arquivo, bool encerramento)
{
    MsgStatusEscopo fecha;
    TQuery m;
    consulta(QStringLiteral("SELECT codfil, mdfe_key, mdfe_protid FROM fc_mdfe WHERE codigo = :c"), m, cod(codigo));
    if (m.IsEmpty()) return false;
    tDaoFilial filial;
    filial.Carrega(m.Fields(0).AsInteger());
    const QString chave = txt(m.Fields(1)), protocolo = txt(m.Fields(2));
    const QString tipo = encerramento ? QStringLiteral("110112") : QStringLiteral("110111");
    // Taken once, so that dhEvento and the closing date cut from its first ten characters can't
    // fall on different days around midnight.
    const QString agora = DataHoraNFe(QDateTime::currentDateTime());
    const QString cUF = QString::number(CodigoIBGEdaUF(filial.GetCidade().GetUF()));

    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDefaultNamespace(kNamespace);
    w.writeStartElement(kNamespace, QStringLiteral("eventoMDFe"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("3.00"));
    w.writeStartElement(QStringLiteral("infEvento"));
    // The Id joins the event type, the key and the sequence "01", the same three values written
    // below as tpEvento, chMDFe and nSeqEvento. They must change together.
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("ID") + tipo + chave + QStringLiteral("01"));
    w.writeTextElement(QStringLiteral("cOrgao"), cUF);
    w.writeTextElement(QStringLiteral("tpAmb"), QString::number(ambienteNFe()));
    w.writeTextElement(QStringLiteral("CNPJ"), soNumero(filial.GetCNPJ()));
    w.writeTextElement(QStringLiteral("chMDFe"), chave);
    w.writeTextElement(QStringLiteral("dhEvento"), agora);
    w.writeTextElement(QStringLiteral("tpEvento"), tipo);
    w.writeTextElement(QStringLiteral("nSeqEvento"), QStringLiteral("01"));
    w.writeStartElement(QStringLiteral("detEvento"));
    w.writeAttribute(QStringLiteral("versaoEvento"), QStringLiteral("3.00"));
    // The two events differ only in this part: closing carries a date and the place, here the
    // branch's own state and city, while cancellation carries a justification. Both quote the
    // authorisation protocol stored in mdfe_protid.
    if (encerramento) {
        w.writeStartElement(QStringLiteral("evEncMDFe"));
        w.writeTextElement(QStringLiteral("descEvento"), QStringLiteral("Encerramento"));
        w.writeTextElement(QStringLiteral("nProt"), protocolo);
        w.writeTextElement(QStringLiteral("dtEnc"), agora.left(10));
        w.writeTextElement(QStringLiteral("cUF"), cUF);
        w.writeTextElement(QStringLiteral("cMun"), QString::number(filial.GetCidade().GetIBGE()));
    } else {
        w.writeStartElement(QStringLiteral("evCancMDFe"));
        w.writeTextElement(QStringLiteral("descEvento"), QStringLiteral("Cancelamento"));
        w.writeTextElement(QStringLiteral("nProt"), protocolo);
        w.writeTextElement(QStringLiteral("xJust"), QStringLiteral("Cancelamento solicitado de MDF-e"));
    }
    // Closes the elements still open, from the event detail up to the root, which is why no
    // writeEndElement appears above.
    w.writeEndDocument();
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(saida) == saida.size() && f.commit();
}

// Creates the event file, hands it to UniNFe and applies the answer to the manifest. The working
// file is moved, so it is gone from its path after delivery. True says that the request was
// delivered, not that it was accepted; the outcome is in posicao and status.
bool enviaEvento(int codigo, const QString &trabalho, bool encerramento)
{
    MsgStatusEscopo fecha;
    const QString tipo = encerramento ? QStringLiteral("110112") : QStringLiteral("110111");
    if (!geraEvento(codigo, trabalho, encerramento))
        MsgAlertaAborta(S("Houve algum erro na geração do \narquivo para solicitar o evento de ") +
                        (encerramento ? S("encerramento.") : S("cancelamento.")));
    CarregaAmbienteMDFe(codigo);
    chaveAtual.clear();
    MsgStatus(S("Conferindo Chave da MDF-e"));
    TQuery q;
    consulta(QStringLiteral("SELECT mdfe_key FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
    if (q.IsEmpty()) MsgAlertaAborta(S("Não foi encontrada chave para esse MDF-e."));
    // Key and event type together name the request and its answers, so a cancellation and a
    // closing of the same manifest don't read each other's files.
    const QString base = txt(q.Fields(0)) + QLatin1Char('-') + tipo;
    MsgStatus(S("Enviando MDF-e..."));
    const QString ok = AmbienteNFe().PastaRetorno + base + QStringLiteral("-eve.xml"), erro = AmbienteNFe().PastaRetorno + base + QStringLiteral("-eve.err");
    // Old answers go before the request is delivered; left in place, they would end the wait below
    // at once and be taken for the new reply.
    QFile::remove(ok);
    QFile::remove(erro);
    const QString pedido = AmbienteNFe().PastaEnvio + base + QStringLiteral("-ped-eve.xml");
    // QFile::rename refuses to overwrite, so an earlier request of the same name has to be removed
    // first.
    QFile::remove(pedido);
    if (!QFile::rename(trabalho, pedido))
        MsgAlertaAborta(S("Não foi possível entregar o evento ao UniNFe em \"") + pedido + S("\"."));
    QElapsedTimer t;
    t.start();
    // Waits at most 60 seconds, or less when the configured maximum is shorter.
    const int limite = qMin(60000, EsperaMaximaNFe());
    // Polls about every 50 ms and processes events in between, so the window keeps repainting.
    // User actions can therefore run while this method is still waiting.
    while (!existeArquivo(ok) && !existeArquivo(erro) && t.elapsed() < limite) {
        // The seconds shown count down from 59 and stop at 0: after 15.3 seconds elapsed the text
        // shows 44.
        MsgStatus(S("Aguardando retorno da situação da MDF-e no SEFAZ (webService) :: %1 ...")
                      .arg(qMax(0, 59 - int(t.elapsed() / 1000))));
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    MsgStatus(S("Finalizando situação da MDF-e junto ao SEFAZ (webService)..."));
    // Without a success file the manifest row is left unchanged.
    if (!existeArquivo(ok)) return true;
    const QString resposta = LeArquivoTexto(ok);
    const QString cStat = LeTagTexto(resposta, QStringLiteral("cStat")).trimmed();
    const ParametrosSql p = {{QStringLiteral("c"), codigo}, {QStringLiteral("u"), SessaoAtual().codUsuario}};
    if (!encerramento && cStat == QStringLiteral("135")) {
        // The cancellation receipt looks for status "C".
        SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET posicao = 'C', status = 'C', usuario = :u WHERE codigo = :c"), p);
    } else if (encerramento && cStat == QStringLiteral("135")) {
        // The closing protocol goes to mdfe_protenc, apart from mdfe_protid, which keeps the
        // authorisation's. Status becomes "F", the value that imprime looks for, so a closed
        // manifest can still be printed.
        SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET mdfe_protenc = :pe, posicao = 'E', status = 'F', usuario = :u WHERE codigo = :c"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("pe"), LeTagTexto(resposta, QStringLiteral("nProt")).trimmed()}});
    } else if (encerramento && cStat == QStringLiteral("631")) {
        // On a closing request this answer also leaves the manifest closed, but mdfe_protenc isn't
        // touched, as no protocol is taken from the reply.
        SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET posicao = 'E', status = 'F', usuario = :u WHERE codigo = :c"), p);
    } else {
        MsgAlerta(S("Falha na emissão da MDF-e.\n") + cStat + S(" - ") + LeTagTexto(resposta, QStringLiteral("xMotivo")));
    }
    return true;
}

} // namespace

// The last argument picks the event: false cancels, true closes. The first pair only writes the
// file at arquivo; the second pair writes it, sends it and updates the manifest.
bool GerarEventoCancelamentoMDFe(int codigo, const QString &arquivo) { return geraEvento(codigo, arquivo, false); }
bool GerarEventoEncerramentoMDFe(int codigo, const QString &arquivo) { return geraEvento(codigo, arquivo, true); }
bool CancelarMDFe(int codigo, const QString &arquivoTrabalho) { return enviaEvento(codigo, arquivoTrabalho, false); }
bool EncerrarMDFe(int codigo, const QString &arquivoTrabalho) { return enviaEvento(codigo, arquivoTrabalho, true); }

// ---------------------------------------------------------------- sending

namespace {

// Runs one of the registered routines for a manifest. QVariant lets the lot go as a number and the
// receipt as text through the same path.
void executaRotina(const char *nome, int codigo, const QVariant &valor)
{
    RegistraRotinasMDFe();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QString::fromLatin1(nome));
    sp.SetParams({codigo, valor});
    sp.ExecProc();
}

// Waits for the success or the error answer; the success file, or empty
// after showing `falha` with the error text (or the no-answer text).
QString aguardaResposta(const QString &aguardando, const QString &obtendo, const QString &ok, const QString &erro,
                        const QString &falha)
{
    MsgStatus(aguardando);
    const QString veio = AguardaArquivosNFe({ok, erro});
    MsgStatus(obtendo);
    if (veio.isEmpty()) {
        MsgAlerta(falha + SemRespostaNFe());
        return QString();
    }
    // The wait reports which of the two files arrived, so the comparison with the error path
    // separates a refusal from a success. An empty result here always follows a message already
    // shown, and callers needn't show another.
    if (veio == erro) {
        MsgAlerta(falha + LeArquivoTexto(erro, true));
        return QString();
    }
    return ok;
}

// Gives the form of a lot or receipt number used in UniNFe's answer file names. Trimming first
// keeps stray blanks out of the path.
QString quinze(const QString &numero) { return NumeroArquivoNFe(numero.trimmed()); }

} // namespace

void AtuMDFeLote(int codigo, int lote) { executaRotina("usp_AtuMDFe_Lote", codigo, lote); }
void AtuMDFeRecibo(int codigo, const QString &recibo) { executaRotina("usp_AtuMDFe_Recibo", codigo, recibo); }

// These three report how far the last send got: EnviarMDFe clears them at the start and fills them
// in turn, so the first one still zero or empty marks the step that gave no value.
int LoteMDFeAtual() { return loteAtual; }
QString ReciboMDFeAtual() { return reciboAtual; }
QString ProtocoloMDFeAtual() { return protocoloAtual; }

// Waits for the lot number of the manifest named by chaveAtual. It returns 0 after a failure and
// also when the tag isn't a number, since toInt gives 0; EnviarMDFe stops on either.
int AguardaLoteMDFe()
{
    const QString r = AmbienteNFe().PastaRetorno;
    const QString ok = aguardaResposta(S("Aguardando retorno do Número de Lote da MDF-e..."), S("Obtendo Número do Lote da MDF-e..."),
                                       r + chaveAtual + QStringLiteral("-num-lot.xml"), r + chaveAtual + QStringLiteral("-mdfe.err"),
                                       S("Falha na obtenção do Número de Lote da MDF-e.\nSegue os detalhes: \n\n"));
    if (ok.isEmpty()) return 0;
    return LeTagArquivo(ok, QStringLiteral("NumeroLoteGerado"), true).trimmed().toInt();
}

// Depends on loteAtual being set from the previous step. An empty text means that no receipt came.
QString AguardaReciboMDFe()
{
    const QString base = AmbienteNFe().PastaRetorno + quinze(QString::number(loteAtual));
    const QString ok = aguardaResposta(S("Aguardando retorno do Recibo da MDF-e..."), S("Obtendo Recibo da MDF-e..."),
                                       base + QStringLiteral("-rec.xml"), base + QStringLiteral("-rec.err"),
                                       S("Falha ao receber número do Recibo da MDF-e.\nSegue os detalhes: \n\n"));
    return ok.isEmpty() ? QString() : LeTagArquivo(ok, QStringLiteral("NREC")).trimmed();
}

// Depends on reciboAtual in the same way. Here an empty result doesn't stop the send, which goes
// on to read the processing answer.
QString AguardaProtocoloMDFe()
{
    const QString base = AmbienteNFe().PastaRetorno + quinze(reciboAtual);
    const QString ok = aguardaResposta(S("Aguardando retorno do Protocolo da MDF-e..."), S("Obtendo Protocolo da MDF-e..."),
                                       base + QStringLiteral("-pro-rec.xml"), base + QStringLiteral("-pro-rec.err"),
                                       S("Falha ao receber número do Protocolo da MDF-e.\nSegue os detalhes: \n\n"));
    return ok.isEmpty() ? QString() : LeTagArquivo(ok, QStringLiteral("NPROT")).trimmed();
}

// Delivers the manifest and follows it up to the tax office's decision. False means that no lot or
// no receipt was obtained. True means that the sequence reached its end, which includes a
// rejection, so authorisation must be read from posicao. The file at arquivo is moved away on
// delivery.
bool EnviarMDFe(int codigo, const QString &arquivo, bool mostraFalha)
{
    MsgStatusEscopo fecha;
    CarregaAmbienteMDFe(codigo);
    // Cleared before anything can abort, so the values of the previous manifest aren't reported as
    // those of this one.
    chaveAtual.clear();
    loteAtual = 0;
    reciboAtual.clear();
    protocoloAtual.clear();
    MsgStatus(S("Conferindo Chave da MDF-e"));
    TQuery q;
    consulta(QStringLiteral("SELECT mdfe_key FROM fc_mdfe WHERE codigo = :c"), q, cod(codigo));
    if (q.IsEmpty()) MsgAlertaAborta(S("Não foi encontrada chave para esse MDF-e."));
    const QString chave = txt(q.Fields(0));
    // the key names the files: digits only
    if (chave.isEmpty() || soNumero(chave) != chave) MsgAlertaAborta(S("Não foi encontrada chave para esse MDF-e."));
    const tNFeAmbiente &a = AmbienteNFe();
    MsgStatus(S("Enviando MDF-e..."));
    // answers of an earlier attempt must not pass for this one
    QFile::remove(a.PastaRetorno + chave + QStringLiteral("-num-lot.xml"));
    QFile::remove(a.PastaRetorno + chave + QStringLiteral("-mdfe.err"));
    const QString destino = a.PastaEnvio + chave + QStringLiteral("-mdfe.xml");
    QFile::remove(destino);
    // If the rename fails, a copy followed by deleting the source is tried. The source must be
    // gone for the delivery to count, so the same file isn't left behind to be sent again.
    if (!QFile::rename(arquivo, destino) && !(QFile::copy(arquivo, destino) && QFile::remove(arquivo)))
        MsgAlertaAborta(S("Não foi possível entregar a MDF-e ao UniNFe em \"") + destino + S("\"."));
    MsgStatus(S("Aguardando retorno da Chave da NF-e..."));
    // Set before AguardaLoteMDFe, which builds its two file names from it.
    chaveAtual = chave;
    MsgStatus(S("Aguardando retorno do Número do Lote da NF-e..."));
    loteAtual = AguardaLoteMDFe();
    MsgStatus(S("Obtendo Número do Lote da NF-e..."));
    if (loteAtual <= 0) return false;
    // Lot and receipt are stored as they are obtained, so the row shows how far the manifest went
    // even if a later step fails.
    AtuMDFeLote(codigo, loteAtual);
    MsgStatus(S("Aguardando retorno do Número do Recibo da NF-e (webService)..."));
    reciboAtual = AguardaReciboMDFe();
    if (reciboAtual.isEmpty()) return false;
    MsgStatus(S("Aguardando retorno do Número do Protocolo da NF-e (webService)..."));
    protocoloAtual = AguardaProtocoloMDFe();
    MsgStatus(S("Obtendo Número do Recibo da NF-e (webService)..."));
    AtuMDFeRecibo(codigo, reciboAtual);

    const QString stem = a.PastaRetorno + reciboAtual + QStringLiteral("-pro-rec.");
    const QString xmlPro = stem + QStringLiteral("xml");
    // Looks for the processing answer of this receipt once more, since the step above may have
    // ended without a protocol. The callback shows the remaining time on each round.
    AguardaArquivosNFe({xmlPro, stem + QStringLiteral("err")}, [](int restante) {
        MsgStatus(S("Aguardando retorno da situação da MDF-e no SEFAZ (webService) :: %1 ...").arg(restante));
    });
    MsgStatus(S("Finalizando situação da MDF-e junto ao SEFAZ (webService)..."));
    QString cStat;
    if (QFileInfo::exists(xmlPro)) {
        const QString resposta = LeArquivoTexto(xmlPro);
        // the first cStat is the batch's
        cStat = LeTagTexto(resposta, QStringLiteral("cStat"), 2).trimmed();
        // Only this status marks the manifest authorised, storing position, status and protocol in
        // one update. The reason shown otherwise is read with the same index 2 as the status, so
        // code and text come from the same part of the answer.
        if (cStat == QLatin1String("100")) {
            SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET posicao = 'A', status = 'F', mdfe_protid = :p, usuario = :u "
                                       "WHERE codigo = :c"),
                        {{QStringLiteral("p"), protocoloAtual}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("c"), codigo}});
        } else if (mostraFalha) {
            MsgAlerta(S("Falha na emissão da MDF-e.\n") + cStat + S(" - ") + LeTagTexto(resposta, QStringLiteral("xMotivo"), 2));
        }
    }
    // Covers a rejection as well as an answer that never came, where cStat is still empty. The
    // query by key can yet find the manifest authorised and mark it so. It runs with mostra false,
    // so it doesn't show the result message.
    if (cStat != QLatin1String("100")) ConsultarSituacaoMDFe(chaveAtual, false);
    return true;
}

// ---------------------------------------------------------------- situation

namespace {

// Reduces the status to one letter: 100 gives A, 101 C, 102 I, and 110 or 301 D. Anything else, an
// empty status included, gives R. The list is split before the search so that whole codes are
// compared; a search in the joined text would accept "10".
QChar letraDaSituacao(const QString &cStat)
{
    if (cStat == QLatin1String("100")) return u'A';
    if (cStat == QLatin1String("101")) return u'C';
    if (cStat == QLatin1String("102")) return u'I';
    if (!cStat.isEmpty() && QStringLiteral("110;301").split(u';').contains(cStat)) return u'D';
    return u'R';
}

} // namespace

// Asks for the manifest's present situation by key and records it. It returns the status as a
// number, or the zero or negative result of the exchange when no answer was obtained, in which
// case the database isn't touched.
int ConsultarSituacaoMDFe(const QString &chaveInformada, bool mostra)
{
    MsgStatusEscopo fecha;
    const QString chave = ChaveDaConsultaSituacao(chaveInformada);
    MsgStatus(S("Efetivando a solicitação..."));
    TQuery q;
    consulta(QStringLiteral("SELECT codigo FROM fc_mdfe WHERE mdfe_key = :k"), q, {{QStringLiteral("k"), chave}});
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal de chave \"") + chave + S("\" não encontrado."));
    // a key typed by a person names files: digits only
    if (soNumero(chave) != chave) MsgAlertaAborta(S("Chave não informada ou inválida."));
    // The manifest is looked up before the exchange because its code leads to the branch, and the
    // branch to the folders used for the request.
    const int codigo = q.Fields(0).AsInteger();
    CarregaAmbienteMDFe(codigo);
    const tNFeAmbiente &a = AmbienteNFe();
    QString resposta;
    const int troca =
        TrocaSituacaoNFe(chave, a.PastaEnvio + chave + QStringLiteral("-ped-sit.xml"),
                         {QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><consSitMDFe xmlns=\"%1\" versao=\"3.00\">"
                                         "<tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ><tpEmis>1</tpEmis><chMDFe>%3</chMDFe></consSitMDFe>")
                              .arg(kNamespace)
                              .arg(a.Ambiente)
                              .arg(chave)},
                         QStringLiteral("MDF-e"), mostra, resposta);
    if (troca <= 0) return troca;
    const QString protocolo = LeTagTexto(resposta, QStringLiteral("NPROT")).trimmed();
    const QString cStat = LeTagTexto(resposta, QStringLiteral("cStat")).trimmed();
    if (mostra)
        MsgInformacao(S("Resultado da Pesquisa da MDF-e Chave: \n") + chave + S("\n\n    Estado: ") +
                      nfe::UFDoCodigo(LeTagTexto(resposta, QStringLiteral("CUF")).trimmed().toInt()) + S("\n    Motivo: ") + cStat +
                      QLatin1Char('.') + LeTagTexto(resposta, QStringLiteral("XMOTIVO")));
    const QChar letra = letraDaSituacao(cStat);
    try {
        // Position and protocol of an authorised manifest are confirmed together, after both
        // updates have run.
        TransacaoSql t;
        const ParametrosSql p = {{QStringLiteral("c"), codigo}, {QStringLiteral("u"), SessaoAtual().codUsuario}};
        // Only an authorisation changes posicao and status. The other letters go to nfe_sit, so a
        // C here doesn't set the status "C" that the cancellation print requires; enviaEvento does
        // that.
        if (letra == u'A') {
            SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET posicao = 'A', status = 'F', usuario = :u WHERE codigo = :c"), p);
            // An answer without a protocol must not blank the one already stored, which the
            // cancellation and closing events quote.
            if (!protocolo.isEmpty())
                SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET mdfe_protid = :p WHERE codigo = :c"),
                            {{QStringLiteral("p"), protocolo}, {QStringLiteral("c"), codigo}});
        } else {
            SQL_Executa(QStringLiteral("UPDATE fc_mdfe SET nfe_sit = :s WHERE codigo = :c"),
                        {{QStringLiteral("s"), QString(letra)}, {QStringLiteral("c"), codigo}});
        }
        t.Confirma();
    } catch (const EAbort &) {
        // Passed on ahead of the general handler, so an abort still stops the caller. Other
        // failures end in a message, and the status obtained is still returned.
        throw;
    } catch (const std::exception &) {
        MsgAlerta(S("Falha ao atualizar a situação da NF-e na base de dados."));
    }
    return cStat.toInt();
}

// ---------------------------------------------------------------- prints

namespace {

// Finds the stored XML of a manifest or of its cancellation and hands it to the print program. A
// blank key, one with other characters than digits, or a manifest not in the matching status ends
// with a message and no print.
void imprime(const QString &chaveInformada, bool cancelamento, bool visualizar, bool imprimir, bool somenteAviso)
{
    tNFeAmbiente &a = AmbienteNFe();
    const tLimpaImpressoraDanfe limpa{a};
    const QString chave = chaveInformada.trimmed();
    // an accepted cancellation sets status "C" (see enviaEvento)
    TQuery q;
    // Status "F" is set on authorisation and kept by a closing, so both can be printed as
    // manifests. After an accepted cancellation the status is "C", and only the cancellation
    // receipt is found.
    consulta(QStringLiteral("SELECT codigo, dtemissao FROM fc_mdfe WHERE mdfe_key = :k AND status = :s"), q,
             {{QStringLiteral("k"), chave}, {QStringLiteral("s"), cancelamento ? QStringLiteral("C") : QStringLiteral("F")}});
    if (q.IsEmpty() || chave.isEmpty() || soNumero(chave) != chave) {
        MsgAlerta(S("Não é possível emitir o DANFE.\nMDF-e da chave ") + chave + S(" não encontrado."));
        return;
    }
    // Comes before the path is composed, because PastaBackup belongs to the manifest's branch.
    CarregaAmbienteMDFe(q.Fields(0).AsInteger());
    // Files are kept in folders by month of issue, not of printing: an issue date in May 2024
    // leads to Autorizados/202405/. The cancellation's name repeats the event type and sequence
    // written by geraEvento, 110111 and 01.
    const QString arquivo = a.PastaBackup + QStringLiteral("Autorizados/") + q.Fields(1).AsDateTime().toString(QStringLiteral("yyyyMM")) +
                            QLatin1Char('/') + chave +
                            (cancelamento ? QStringLiteral("_110111_01-procEventoMDFe.xml") : QStringLiteral("-procMDFe.xml"));
    IniciaUniDanfe(arquivo, S("Falha na emissão do DANFE.\nArquivo eletrônico XML da MDF-e não encontrado."), visualizar, imprimir,
                   somenteAviso);
}

} // namespace

// Prints the manifest itself, which must have status "F".
void ImprimirDamdfe(const QString &chave, bool visualizar, bool imprimir, bool somenteAviso)
{
    imprime(chave, false, visualizar, imprimir, somenteAviso);
}

// Prints the cancellation receipt, which needs a cancellation already accepted through
// enviaEvento.
void ImprimirCancelamentoMDFe(const QString &chave, bool visualizar, bool imprimir, bool somenteAviso)
{
    imprime(chave, true, visualizar, imprimir, somenteAviso);
}
