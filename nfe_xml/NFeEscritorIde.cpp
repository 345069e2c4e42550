// Writer groups that identify the note and its parties: ide with the
// referenced documents, emit, avulsa, dest, retirada and entrega.
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QFile>
#include <QTextStream>

namespace nfe {

namespace {
// GerarDest writes this text as the recipient's xNome when tpAmb is taHomologacao. The issuer's
// own name is not replaced.
const QString kHomologacao = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
} // namespace

// Looks the town code up in a text file for its state and returns the name found there. The
// caller's name comes back unchanged when the option is off, the code is the foreign one, the file
// does not open, no line holds the code, or the line holds nothing else.
QString TNFeEscritor::nomeNormatizado(int codigo, const QString &uf, const QString &nome) const
{
    if (!Opcoes.NormatizarMunicipios || codigo == CODIGO_MUNICIPIO_EXTERIOR)
        return nome;
    // The file name is built from a state number only, so nothing the
    // document holds can point it outside the configured folder.
    QFile f(Opcoes.PathArquivoMunicipios + QStringLiteral("MunIBGE-UF") + QString::number(CodigoDaUF(uf))
            + QStringLiteral(".txt"));
    // A missing file raises no alert: the note simply keeps the name as typed.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return nome;
    const QString alvo = QString::number(codigo);
    // The bytes are read as Latin-1, so a file saved in UTF-8 would put garbled accented names in
    // the note.
    const QString conteudo = QString::fromLatin1(f.readAll());
    // The first line that contains the code anywhere decides the result, and later lines are not
    // looked at.
    for (const QString &linha : conteudo.split(QLatin1Char('\n'))) {
        if (!linha.contains(alvo))
            continue;
        QString r = linha;
        // With code 3550308 and the line "3550308 Sao Paulo", removing the code leaves " Sao
        // Paulo", and the trim gives "Sao Paulo". Only the first occurrence of the code is cut
        // out.
        r.remove(r.indexOf(alvo), alvo.size());
        r = r.trimmed();
        return r.isEmpty() ? nome : r;
    }
    return nome;
}

// Gives the code, name and state to write for a town. Unless cPais is exactly 1058, the typed
// values are dropped for the fixed foreign ones, and that includes a cPais of 0. Callers should
// write the returned fields, not their own, so that the three stay consistent.
TNFeEscritor::Municipio TNFeEscritor::municipio(int cPais, int cMun, const QString &xMun, const QString &uf) const
{
    Municipio m = cPais == 1058 ? Municipio{cMun, xMun, uf}
                                : Municipio{CODIGO_MUNICIPIO_EXTERIOR, NOME_MUNICIPIO_EXTERIOR, UF_EXTERIOR};
    // This runs after the choice above, so the lookup uses the code and state that will be written
    // and a foreign town keeps its fixed name.
    m.nome = nomeNormatizado(m.codigo, m.uf, m.nome);
    return m;
}

// Writes the ide group from top to bottom. The order of the calls is the order of the tags in the
// XML, so a new field has to go in at its place in the layout. A failed check adds an alert but
// does not stop the writing.
void TNFeEscritor::GerarIde()
{
    const TIde &ide = NFe->Ide;
    Gerador.GerarGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    const QString dUF = QStringLiteral("Código da UF do emitente do Documento Fiscal");
    // The three numbers before the value are the minimum length, the maximum length and the
    // occurrence, where 1 marks a required field and 0 an optional one.
    campo(tdInteiro, "B02", "cUF", 2, 2, 1, ide.cUF, dUF);
    if (!CodigoUFValido(ide.cUF))
        alerta("B02", "cUF", dUF, kInvalido);
    // The numeric code has 8 digits in layout 2 and 9 otherwise. The same width serves for the
    // padding and for both length limits, so the three cannot drift apart.
    const int largura = v2() ? 8 : 9;
    campo(tdTexto, "B03", "cNF", largura, largura, 1, ZerosAEsquerda(ide.cNF, largura),
          QStringLiteral("Código Numérico que compõe a Chave de Acesso"));
    campo(tdTexto, "B04", "natOp", 1, 60, 1, ide.natOp, QStringLiteral("Descrição da Natureza da Operação"));
    campo(tdTexto, "B05", "indPag", 1, 1, 1, IndicadorPagamentoParaTexto(ide.indPag),
          QStringLiteral("Indicador da forma de pagamento"));
    campo(tdInteiro, "B06", "mod", 2, 2, 1, ide.modelo, QStringLiteral("Código do Modelo do Documento Fiscal"));
    campo(tdInteiro, "B07", "serie", 1, 3, 1, ide.serie, QStringLiteral("Série do Documento Fiscal"));
    campo(tdInteiro, "B08", "nNF", 1, 9, 1, ide.nNF, QStringLiteral("Número do Documento Fiscal"));
    campo(tdData, "B09", "dEmi", 10, 10, 1, ide.dEmi, QStringLiteral("Data de emissão do Documento Fiscal"));
    campo(tdData, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt,
          QStringLiteral("Data de Saída ou da Entrada da Mercadoria/Produto"));
    // The time is tied to the date: if dSaiEnt is empty, a filled hSaiEnt is left out.
    if (!DataVazia(ide.dSaiEnt))
        campo(tdHora, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
              QStringLiteral("Hora de Saída ou da Entrada da Mercadoria/Produto"));
    campo(tdTexto, "B11", "tpNF", 1, 1, 1, TipoNFeParaTexto(ide.tpNF), QStringLiteral("Tipo do Documento Fiscal"));
    const QString dMun = QStringLiteral("Código do Município de Ocorrência do Fato Gerador");
    campo(tdInteiro, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, dMun);
    if (!CodigoMunicipioValido(ide.cMunFG))
        alerta("B12", "cMunFG", dMun, kInvalido);
    // The referenced documents belong between cMunFG and tpImp, so this call has to stay here
    // while ide is still open.
    GerarNFref();
    // Puts the level id back to that of ide after the nested NFref groups, as GerarEmit and
    // GerarDest do after their address group.
    Gerador.IDNivel = QStringLiteral("B01");
    campo(tdTexto, "B21", "tpImp", 1, 1, 1, TipoImpressaoParaTexto(ide.tpImp),
          QStringLiteral("Formato de Impressão do DANFE"));
    campo(tdTexto, "B22", "tpEmis", 1, 1, 1, TipoEmissaoParaTexto(ide.tpEmis),
          QStringLiteral("Forma de Emissão da NF-e"));
    campo(tdInteiro, "B23", "cDV", 1, 1, 1, ide.cDV, QStringLiteral("Digito Verificador da Chave de Acesso da NF-e"));
    campo(tdTexto, "B24", "tpAmb", 1, 1, 1, TipoAmbienteParaTexto(ide.tpAmb),
          QStringLiteral("Identificação do Ambiente"));
    campo(tdTexto, "B25", "finNFe", 1, 1, 1, FinalidadeNFeParaTexto(ide.finNFe),
          QStringLiteral("Finalidade de emissão da NF-e"));
    campo(tdTexto, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoParaTexto(ide.procEmi),
          QStringLiteral("Processo de emissão da NF-e"));
    campo(tdTexto, "B27", "verProc", 1, 20, 1, ide.verProc, QStringLiteral("Versão do Processo de emissão da NF-e"));
    // The pattern gives 10 characters of date, one T and 8 of time, which makes the fixed length
    // of 19. The value is formatted here and written as text, and an empty date skips the field.
    if (!DataVazia(ide.dhCont))
        campo(tdTexto, "B28", "dhCont", 19, 19, 0, ide.dhCont.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
              QStringLiteral("Data e Hora da entrada em contingência"));
    campo(tdTexto, "B29", "xJust", 1, 256, 0, ide.xJust, QStringLiteral("Justificativa da entrada em contingência"));
    Gerador.GerarGrupo(QStringLiteral("/ide"), QString());
}

// The issuer's state and the year and month of a referenced note (its
// "cUF" and "AAMM" under `idUF` and `idAAMM`).
void TNFeEscritor::GerarUFEMesReferenciados(const char *idUF, const char *idAAMM, int cUF, const QString &AAMM)
{
    const QString dUF = QStringLiteral("Código da UF do emitente do Documento Fiscal");
    campo(tdInteiro, idUF, "cUF", 2, 2, 1, cUF, dUF);
    if (!CodigoUFValido(cUF))
        alerta(idUF, "cUF", dUF, kInvalido);
    const QString dAAMM = QStringLiteral("Ano e Mês de emissão da NF-e");
    campo(tdDigitos, idAAMM, "AAMM", 4, 4, 1, AAMM, dAAMM);
    // A length of four only shows that there are enough digits, so whether they form a period is
    // checked separately.
    if (!AAMMValido(AAMM))
        alerta(idAAMM, "AAMM", dAAMM, QStringLiteral("Periodo inválido"));
}

// Walks the references in order and writes them inside the ide group that GerarIde has open. An
// empty collection, or an item with no kind filled, writes nothing.
void TNFeEscritor::GerarNFref()
{
    const TNFrefCollection &refs = NFe->Ide.NFref;
    // A referenced note's or CT-e's access key: its 44 digits, checked as a key.
    auto chave = [this](const char *id, const char *tag, const QString &texto, const QString &desc) {
        // Blanks or punctuation in the typed key are dropped before the length is measured. The
        // bare digits are written, while ValidaIdNFe is given them with the NFe prefix, for a CT-e
        // key as well.
        const QString d = ApenasDigitos(texto);
        campo(tdTexto, id, tag, 44, 44, 1, d, desc);
        if (!ValidaIdNFe(QStringLiteral("NFe") + d))
            alerta(id, tag, desc, kInvalido);
    };
    // The layout holds one reference in each NFref group: an item that
    // holds several kinds writes each in a group of its own, in the order
    // below, so that none is lost and the note stays valid.
    auto abrir = [this] { Gerador.GerarGrupo(QStringLiteral("NFref"), QStringLiteral("B12a")); };
    auto fechar = [this] { Gerador.GerarGrupo(QStringLiteral("/NFref"), QString()); };
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem &r = refs[i];
        // An item with both refNFe filled and RefNF.nNF = 15 passes this test and the next, and so
        // yields two NFref groups, the key first.
        if (!r.refNFe.isEmpty()) {
            abrir();
            chave("B13", "refNFe", r.refNFe, QStringLiteral("Chave de acesso da NF-e referenciada"));
            fechar();
        }
        // The number decides whether this reference exists: with nNF at 0, the other RefNF fields
        // are ignored even if filled. RefNFP follows the same rule.
        if (r.RefNF.nNF > 0) {
            abrir();
            const TRefNF &n = r.RefNF;
            Gerador.GerarGrupo(QStringLiteral("refNF"), QStringLiteral("B14"));
            GerarUFEMesReferenciados("B15", "B16", n.cUF, n.AAMM);
            // Both ids are B17 because this group has a single id for the document number, whereas
            // refNFP has one for each kind. The country is fixed at 1058 here.
            Gerador.GerarCNPJouCPF(QStringLiteral("B17"), QStringLiteral("B17"), n.CNPJ, 1058);
            const QString dMod = QStringLiteral("Código do Modelo do Documento Fiscal");
            campo(tdInteiro, "B18", "mod", 2, 2, 1, n.modelo, dMod);
            if (!ModeloNFValido(n.modelo))
                alerta("B18", "mod", dMod, QStringLiteral("Modelo de documento inválido"));
            campo(tdInteiro, "B19", "serie", 1, 3, 1, n.serie, QStringLiteral("Série do Documento Fiscal"));
            campo(tdInteiro, "B20", "nNF", 1, 9, 1, n.nNF, QStringLiteral("Número do Documento Fiscal"));
            Gerador.GerarGrupo(QStringLiteral("/refNF"), QString());
            fechar();
        }
        if (r.RefNFP.nNF > 0) {
            abrir();
            const TRefNFP &n = r.RefNFP;
            Gerador.GerarGrupo(QStringLiteral("refNFP"), QStringLiteral("B20a"));
            GerarUFEMesReferenciados("B20b", "B20c", n.cUF, n.AAMM);
            // The country passed is that of this note's issuer, taken from its address and not
            // from the referenced item.
            Gerador.GerarCNPJouCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), n.CNPJCPF,
                                   NFe->Emit.EnderEmit.cPais);
            campo(tdTexto, "B20f", "IE", 1, 14, 1, n.IE, QStringLiteral("IE do emitente da NF de Produtor"));
            // This type holds the model as text, so it is converted for the numeric field. RefNF
            // already holds a number.
            campo(tdInteiro, "B20f", "mod", 2, 2, 1, StrToIntEstrito(n.modelo),
                  QStringLiteral("Código do Modelo do Documento Fiscal"));
            campo(tdInteiro, "B20g", "serie", 1, 3, 1, n.serie, QStringLiteral("Série do Documento Fiscal"));
            campo(tdInteiro, "B20h", "nNF", 1, 9, 1, n.nNF, QStringLiteral("Número do Documento Fiscal"));
            Gerador.GerarGrupo(QStringLiteral("/refNFP"), QString());
            fechar();
        }
        if (!r.refCTe.isEmpty()) {
            abrir();
            chave("B20i", "refCTe", r.refCTe, QStringLiteral("Chave de acesso do CT-e referenciado"));
            fechar();
        }
        // The counter is tested as text, so "0" counts as filled here, unlike the nNF tests above,
        // which need a number greater than zero.
        if (!r.RefECF.nCOO.isEmpty()) {
            abrir();
            const TRefECF &e = r.RefECF;
            Gerador.GerarGrupo(QStringLiteral("refECF"), QStringLiteral("B20j"));
            campo(tdTexto, "B20k", "mod", 2, 2, 1, ECFModRefParaTexto(e.modelo),
                  QStringLiteral("Modelo do Documento Fiscal"));
            campo(tdInteiro, "B20l", "nECF", 3, 3, 1, StrToIntEstrito(e.nECF), QStringLiteral("Número de ordem seqüencial do ECF"));
            campo(tdInteiro, "B20m", "nCOO", 6, 6, 1, StrToIntEstrito(e.nCOO),
                  QStringLiteral("Número do Contador de Ordem de Operação - COO"));
            Gerador.GerarGrupo(QStringLiteral("/refECF"), QString());
            fechar();
        }
    }
}

// Writes the issuer group, which has no condition and so appears in every note. The address group
// stands between the names and the registrations.
void TNFeEscritor::GerarEmit()
{
    const TEmit &em = NFe->Emit;
    Gerador.GerarGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    Gerador.GerarCNPJouCPF(QStringLiteral("C02"), QStringLiteral("C02a"), em.CNPJCPF, em.EnderEmit.cPais);
    campo(tdTexto, "C03", "xNome", 2, 60, 1, em.xNome, QStringLiteral("Razão Social ou Nome do emitente"));
    campo(tdTexto, "C04", "xFant", 1, 60, 0, em.xFant, QStringLiteral("Nome fantasia"));
    GerarEndereco(NFe->Emit.EnderEmit, true);
    Gerador.IDNivel = QStringLiteral("C01");
    // Only digits are kept, so an issuer IE typed as ISENTO becomes empty here, while GerarDest
    // keeps that word for the recipient.
    const QString ie = ApenasDigitos(em.IE);
    const QString dIE = QStringLiteral("Inscrição Estadual do Emitente");
    // The minimum length of 0 leaves an empty IE to the check below, which reports it only when
    // ValidarInscricoes is on.
    campo(tdTexto, "C17", "IE", 0, 14, 1, ie, dIE);
    // Notes with procEmi equal to peAvulsaFisco skip both checks. For the others the state comes
    // from Ide.cUF and not from the address, so a wrong cUF can make a correct IE fail.
    if (Opcoes.ValidarInscricoes && NFe->Ide.procEmi != peAvulsaFisco) {
        if (ie.isEmpty())
            alerta("C17", "IE", dIE, QStringLiteral("Nenhum valor informado"));
        else if (!IEValida(ie, UFDoCodigo(NFe->Ide.cUF), true))
            alerta("C17", "IE", dIE, kInvalido);
    }
    campo(tdTexto, "C18", "IEST", 2, 14, 0, em.IEST, QStringLiteral("IE do Substituto Tributário"));
    campo(tdTexto, "C19", "IM", 1, 15, 0, em.IM, QStringLiteral("Inscrição Municipal"));
    // CNAE depends on the municipal registration: with IM empty it is left out even if filled, and
    // with IM present it becomes required.
    if (!em.IM.isEmpty())
        campo(tdTexto, "C20", "CNAE", 7, 7, 1, em.CNAE, QStringLiteral("CNAE fiscal"));
    if (v2())
        campo(tdTexto, "C21", "CRT", 1, 1, 1, CRTParaTexto(em.CRT), QStringLiteral("Código de Regime Tributário"));
    Gerador.GerarGrupo(QStringLiteral("/emit"), QString());
}

// The CNPJ of the issuing body switches the whole group on. When it is blank nothing is written,
// whatever the other fields hold.
void TNFeEscritor::GerarAvulsa()
{
    const TAvulsa &a = NFe->Avulsa;
    if (a.CNPJ.trimmed().isEmpty())
        return;
    Gerador.GerarGrupo(QStringLiteral("avulsa"), QStringLiteral("D01"));
    campo(tdTexto, "D02", "CNPJ", 14, 14, 1, a.CNPJ, QStringLiteral("CNPJ do órgão emissor"));
    campo(tdTexto, "D03", "xOrgao", 1, 60, 1, a.xOrgao, QStringLiteral("Órgão emitente"));
    campo(tdTexto, "D04", "matr", 1, 60, 1, a.matr, QStringLiteral("Matrícula do agente"));
    campo(tdTexto, "D05", "xAgente", 1, 60, 1, a.xAgente, QStringLiteral("Nome do agente"));
    // Brackets, blanks and hyphens would count towards the limit of 14 characters, so only the
    // digits are passed on.
    campo(tdTexto, "D06", "fone", 6, 14, 0, ApenasDigitos(a.fone), QStringLiteral("Telefone"));
    const QString dUF = QStringLiteral("Sigla da Unidade da Federação");
    campo(tdTexto, "D07", "UF", 2, 2, 1, a.UF, dUF);
    if (!UFValida(a.UF))
        alerta("D07", "UF", dUF, kInvalido);
    campo(tdTexto, "D08", "nDAR", 1, 60, 0, a.nDAR, QStringLiteral("Número do Documento de Arrecadação de Receita"));
    campo(tdData, "D09", "dEmi", 10, 10, 0, a.dEmi, QStringLiteral("Data de emissão do DAR"));
    campo(tdDec2, "D10", "vDAR", 1, 15, 0, a.vDAR, QStringLiteral("Valor Total constante no DAR"));
    campo(tdTexto, "D11", "repEmi", 1, 60, 1, a.repEmi, QStringLiteral("Repartição Fiscal emitente"));
    campo(tdData, "D12", "dPag", 10, 10, 1, a.dPag, QStringLiteral("Data de pagamento do DAR"));
    Gerador.GerarGrupo(QStringLiteral("/avulsa"), QString());
}

// In the test environment the document, the name and the IE are replaced. The address, ISUF and
// e-mail still come from the note as they are.
void TNFeEscritor::GerarDest()
{
    const TDest &d = NFe->Dest;
    const bool homologacao = NFe->Ide.tpAmb == taHomologacao;
    Gerador.GerarGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // The fixed test document is used only when the recipient's state is not the foreign one. A
    // foreign recipient keeps its own document even in the test environment, though its name is
    // still replaced.
    const QString documento = homologacao && d.EnderDest.UF != UF_EXTERIOR ? QStringLiteral("99999999000191") : d.CNPJCPF;
    Gerador.GerarCNPJouCPF(QStringLiteral("E02"), QStringLiteral("E03"), documento, d.EnderDest.cPais);
    campo(tdTexto, "E04", "xNome", 2, 60, 1, homologacao ? kHomologacao : d.xNome,
          QStringLiteral("Razão Social ou nome do destinatário"));
    GerarEndereco(NFe->Dest.EnderDest, false);
    Gerador.IDNivel = QStringLiteral("E01");
    const QString ieModelo = d.IE.trimmed();
    // There are three cases: the test environment writes an empty IE, ISENTO in any letter case is
    // kept as typed, and anything else is reduced to digits, so "123.456-7" becomes "1234567".
    // Without the second case ISENTO would be reduced to nothing.
    const QString ie = homologacao ? QString()
                       : ieModelo.toUpper() == QLatin1String("ISENTO") ? ieModelo
                                                                        : ApenasDigitos(d.IE);
    const QString dIE = QStringLiteral("Inscrição Estadual do Destinatário");
    campo(tdTexto, "E17", "IE", 0, 14, 1, ie, dIE);
    // The check reads the typed text, not the value written, so it also runs in the test
    // environment, where the tag itself is empty.
    if (Opcoes.ValidarInscricoes && !ieModelo.isEmpty() && ieModelo.toUpper() != QLatin1String("ISENTO")) {
        // Only the state is used from this result. It makes a foreign recipient's IE be checked
        // against UF_EXTERIOR instead of the typed state.
        const Municipio m = municipio(d.EnderDest.cPais, d.EnderDest.cMun, d.EnderDest.xMun, d.EnderDest.UF);
        if (!IEValida(ieModelo, m.uf, true))
            alerta("E17", "IE", dIE, kInvalido);
    }
    const QString dSuf = QStringLiteral("Inscrição na SUFRAMA");
    campo(tdTexto, "E18", "ISUF", 8, 9, 0, d.ISUF, dSuf);
    if (Opcoes.ValidarInscricoes && !d.ISUF.trimmed().isEmpty() && !SUFRAMAValido(d.ISUF))
        alerta("E18", "ISUF", dSuf, kInvalido);
    campo(tdTexto, "E19", "email", 1, 60, 0, d.Email, QStringLiteral("E-mail"));
    Gerador.GerarGrupo(QStringLiteral("/dest"), QString());
}

// The street to the state of an address group, ids `letra` with
// `primeiro` to `primeiro` + 6: the same fields wherever they stand.
// `cMunConferido` is the town code checked (as typed, or as looked up).
template <class Endereco>
void TNFeEscritor::GerarLogradouro(const Endereco &e, const Municipio &m, char letra, int primeiro, int minBairro,
                                   int cMunConferido)
{
    // With letter C and first number 6 the ids run from C06 to C12, and with G and 3 from G03 to
    // G09. As a template, the body takes both TenderEmit and TLocal, which need only share the
    // field names read below.
    const auto id = [letra, primeiro](int n) { return QString::asprintf("%c%02d", letra, primeiro + n); };
    campo(tdTexto, id(0), "xLgr", 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
    campo(tdTexto, id(1), "nro", 1, 60, 1, AjustarNumeroEndereco(Opcoes.AjustarTagNro, e.nro), QStringLiteral("Número"));
    campo(tdTexto, id(2), "xCpl", 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    campo(tdTexto, id(3), "xBairro", minBairro, 60, 1, e.xBairro, QStringLiteral("Bairro"));
    const QString dMun = QStringLiteral("Código do município");
    campo(tdInteiro, id(4), "cMun", 1, 7, 1, m.codigo, dMun);
    // The code written and the code checked can differ: for an issuer whose cPais is not 1058, the
    // foreign code is written while the typed one is checked.
    if (!CodigoMunicipioValido(cMunConferido))
        alerta(id(4), "cMun", dMun, kInvalido);
    campo(tdTexto, id(5), "xMun", 2, 60, 1, m.nome, QStringLiteral("Nome do município"));
    const QString dUF = QStringLiteral("Sigla da UF");
    campo(tdTexto, id(6), "UF", 2, 2, 1, m.uf, dUF);
    // The state checked is the one written, after municipio has replaced it for a foreign address.
    if (!UFValida(m.uf))
        alerta(id(6), "UF", dUF, kInvalido);
}

// The address of the issuer ("enderEmit", C05-C16) or of the recipient
// ("enderDest", E05-E16): the same fields but for a few minimum lengths and
// occurrences; the issuer's country is always Brazil (1058) and its town
// code is checked as typed.
void TNFeEscritor::GerarEndereco(const TenderEmit &e, bool emitente)
{
    const char letra = emitente ? 'C' : 'E';
    const auto id = [letra](int n) { return QString::asprintf("%c%02d", letra, n); };
    const QString grupo = emitente ? QStringLiteral("enderEmit") : QStringLiteral("enderDest");
    const Municipio m = municipio(e.cPais, e.cMun, e.xMun, e.UF);
    Gerador.GerarGrupo(grupo, id(5));
    // The shared part uses ids 06 to 12, so the fields below go on at 13. Adding a field there
    // would make its id clash with the CEP.
    GerarLogradouro(e, m, letra, 6, emitente ? 2 : 1, emitente ? e.cMun : m.codigo);
    campo(tdInteiro, id(13), "CEP", 8, 8, emitente ? 1 : 0, e.CEP, QStringLiteral("Código do CEP"));
    const QString dPais = QStringLiteral("Código do País");
    campo(tdInteiro, id(14), "cPais", 4, 4, 0, emitente ? 1058 : e.cPais, dPais);
    // A country of 0 means none was given, which the optional field allows, so it raises no alert.
    // The issuer needs no check because its code is a constant.
    if (!emitente && e.cPais != 0 && !CodigoPaisValido(e.cPais))
        alerta(id(14), "cPais", dPais, kInvalido);
    campo(tdTexto, id(15), "xPais", emitente ? 1 : 2, 60, 0, e.xPais, QStringLiteral("Nome do País"));
    campo(tdTexto, id(16), "fone", 6, 14, 0, ApenasDigitos(e.fone), QStringLiteral("Telefone"));
    Gerador.GerarGrupo(QLatin1Char('/') + grupo, QString());
}

// Writes the pick-up or the delivery place, which differ in group name, id letter and source of
// the country. A blank street means there is no such place, and the group is left out.
void TNFeEscritor::GerarLocal(const TLocal &l, bool retirada)
{
    if (l.xLgr.trimmed().isEmpty())
        return;
    // IDs of the pick-up place (F..) and of the delivery place (G..).
    auto id = [retirada](int n, const char *sufixo = "") {
        return QString::asprintf("%c%02d%s", retirada ? 'F' : 'G', n, sufixo);
    };
    // The country is borrowed: the issuer's for a pick-up place, the recipient's for a delivery
    // place. A delivery to a foreign recipient therefore gets the foreign town, whatever town was
    // typed.
    const int cPais = retirada ? NFe->Emit.EnderEmit.cPais : NFe->Dest.EnderDest.cPais;
    const Municipio m = municipio(cPais, l.cMun, l.xMun, l.UF);
    Gerador.GerarGrupo(retirada ? QStringLiteral("retirada") : QStringLiteral("entrega"), id(1));
    Gerador.GerarCNPJouCPF(id(2), id(2, "a"), l.CNPJCPF, cPais);
    GerarLogradouro(l, m, retirada ? 'F' : 'G', 3, 1, m.codigo);
    Gerador.GerarGrupo(retirada ? QStringLiteral("/retirada") : QStringLiteral("/entrega"), QString());
}

} // namespace nfe
