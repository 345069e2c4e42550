/*
 * Turns the text of an NF-e consultation page into an NF-e XML file. ConverteHtmlNFeParaXml has
 * Conversor fill a TNFe from the page, lets the writer build the XML from it, checks the key and
 * saves the file under that key. Conversor walks the page from top to bottom: SepararSecao cuts
 * off one section at a time and ValorDoRotulo picks values out of it by their captions. The cuts
 * depend on each other, so the sections must be read in page order. A missing caption mostly
 * yields an empty text or zero, while bad dates, bad vehicle years, refused characters and an
 * invalid key stop the conversion.
 */
#include "nfe_xml/ConverteHtmlNFe.h"
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/nfNFe.h"

#include <QDir>
#include <optional>

namespace nfe {

namespace {

// Stands for a line break once converter has replaced the CRLF pairs. Its length of three is built
// into fixed offsets further down (+3, +4, +10, +52, +59 and the 7 removed per item), so a marker
// of another length would shift those reads.
const QString kLinha = QStringLiteral("|&|");

// Upper case for the ASCII letters only: the page writes its headings in
// accented capitals, and those must not match the lower-case forms.
QString maiusculasAscii(const QString &s)
{
    // Characters are replaced one for one, so the length never changes and a position found in the
    // result is also valid in the original text. The searches below rely on that.
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Gives the position in the original texto, or -1. Accented letters must match in case:
// "DESTINATÁRIO" is not found in "Dados do destinatário", which keeps the summary heading apart
// from the detailed one.
int acharSemCaixa(const QString &texto, const QString &alvo)
{
    return maiusculasAscii(texto).indexOf(maiusculasAscii(alvo));
}

// Returns the value instead of filling an argument. The result is empty both when the caption is
// missing and when nothing follows it, so callers cannot tell the two apart.
QString valor(const QString &secao, const QString &rotulo, int largura = 0)
{
    QString v;
    ValorDoRotulo(secao, rotulo, largura, v);
    return v;
}

// For fields where a blank or unreadable value may pass as 0; inteiroEstrito is the variant that
// raises instead.
int inteiro(const QString &s) { return StrToIntDef(s, 0); }

// A value that the document cannot hold ends the conversion with the value
// named in the message, so the user sees what the page held.
int inteiroEstrito(const QString &s)
{
    // Blanks around the number are accepted, but the message quotes the text as it was received.
    // An empty text counts as invalid too.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw ENFeErro(QStringLiteral("Conteúdo inválido. ") + s);
    return v;
}

// Reads day, month and year by position, so "05/03/2011" gives 05, 03 and 2011 whatever the
// separators are. An empty text gives a null date without an error, while an impossible date such
// as 31/02/2011 raises.
QDateTime dataDaPagina(const QString &s)
{
    if (s.isEmpty())
        return QDateTime();
    const int dia = StrToIntEstrito(s.mid(0, 2));
    const int mes = StrToIntEstrito(s.mid(3, 2));
    const int ano = StrToIntEstrito(s.mid(6, 4));
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        throw ENFeErro(QStringLiteral("'%1' não é uma data válida").arg(s));
    return QDateTime(d, QTime(0, 0));
}

// Tries the region's own short form first, then the fixed Brazilian ones, with the forms that
// carry a time ahead of the date-only form of the same family. A date without a time gets
// midnight. Unlike dataDaPagina, a text that fits no format gives a null value and raises nothing.
QDateTime dataHoraRegional(const QString &s, const QLocale &regiao)
{
    const QString t = s.trimmed();
    for (const QString &formato : {regiao.dateTimeFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy HH:mm:ss"),
                                   QStringLiteral("dd/MM/yyyy HH:mm"), regiao.dateFormat(QLocale::ShortFormat),
                                   QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

// Text up to the next line break; `texto` moves past that break.
QString proximaLinha(QString &texto)
{
    // With "A|&|B" the first call returns A and leaves B, the second returns B and leaves nothing,
    // and later calls return an empty text. Each call on a non-empty text shortens it, which is
    // what ends the row loops that use it.
    const int p = texto.indexOf(kLinha);
    if (p < 0) {
        const QString r = texto;
        texto.clear();
        return r;
    }
    const QString r = texto.left(p);
    texto.remove(0, p + kLinha.size());
    return r;
}

// The rows of the table titled `titulo` in `secao`: what follows the
// heading of its last column `ultimaColuna`, one cell a line (empty when
// the heading is missing); nothing when the table is not there.
std::optional<QString> linhasDaTabela(const QString &secao, const QString &titulo, const QString &ultimaColuna)
{
    // The result has three cases: no title gives nullopt, a title without the column heading gives
    // an empty text, and otherwise the rows follow. Callers add rows in the last two cases.
    const int p = acharSemCaixa(secao, titulo);
    if (p < 0)
        return std::nullopt;
    const QString tabela = secao.mid(p + titulo.size() + 3);
    const int cab = acharSemCaixa(tabela, ultimaColuna);
    // The four extra characters cover one blank and the line marker after the heading: in "VALOR
    // |&|001" the heading takes 5, so the cut falls at 9 and leaves "001".
    return cab >= 0 ? tabela.mid(cab + ultimaColuna.size() + 4) : QString();
}

// "RUA DAS FLORES, 123": street before the comma, then the 10 characters
// after it (the first 10 when there is no comma).
void lerEndereco(const QString &v, QString &xLgr, QString &nro)
{
    // The first comma decides the split, so a later one ends up in the number part. Without a
    // comma the street stays empty.
    const int virgula = v.indexOf(QLatin1Char(','));
    xLgr = virgula >= 0 ? v.left(virgula) : QString();
    nro = virgula >= 0 ? v.mid(virgula + 1, 10) : v.left(10);
}

// An empty or non-numeric code falls back to 1058, so a page without a country still yields a
// country code.
int paisOuBrasil(const QString &v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 1058;
}

// Holds the reading position while one page is converted. Use a new object per page, because the
// working texts carry over from one step to the next.
class Conversor
{
public:
    // Both arguments are kept as references, so the note and the locale must outlive the
    // converter.
    Conversor(TNFe &nfe, const QLocale &regiao) : nfe(nfe), regiao(regiao) {}
    void converter(const QString &texto);

private:
    // Amounts go through the region's separators first; text that is not a number becomes 0.
    Currency numero(const QString &s) const { return Currency(TextoParaNumero(s, regiao)); }
    // The title given is that of the next section: S receives what stands before it and R then
    // starts at it. If the title is missing, S is emptied and R stays put, so the following call
    // searches from the same place.
    void secao(const QString &titulo) { SepararSecao(titulo, R, R, S); }
    void lerItens20(const QString &produtos);
    void lerItensAntigos(const QString &produtos);
    void lerIcms(TICMS &icms, const QString &t);
    void lerTotais(const QString &t);

    TNFe &nfe;
    const QLocale &regiao;
    // R is the page text still to be read, S the section last cut off, V the page's version text,
    // and T the block in hand, which the item readers change and lerTotais then reads.
    QString R, S, V, T;
};

void Conversor::converter(const QString &texto)
{
    // Only CRLF pairs become markers. A lone line feed stays inside the value it stands in and
    // does not end it.
    R = texto;
    R.replace(QStringLiteral("\r\n"), kLinha);

    // Cuts at the heading, so the key, number and version below come from the text above "Dados da
    // NF-e".
    secao(QStringLiteral("Dados da NF-e"));
    nfe.infNFe.ID = ApenasDigitos(valor(S, QStringLiteral("Chave de acesso")));
    nfe.Ide.nNF = inteiro(ApenasDigitos(valor(S, QStringLiteral("Número NF-e"))));
    nfe.procNFe.chNFe = ApenasDigitos(valor(S, QStringLiteral("Chave de acesso")));
    // Kept in a member because S is overwritten by the next cut, while the version is needed later
    // to choose the item reader and the captions of the totals.
    V = valor(S, QStringLiteral("Versão"));
    nfe.Ide.cNF = CodigoNumericoDaChave(nfe.infNFe.ID, nfe.infNFe.Versao());

    // S now holds the block that starts at "Dados da NF-e" and ends at EMITENTE, hence note data
    // and not issuer data. The same shift by one applies to the cuts that follow.
    secao(QStringLiteral("EMITENTE"));
    nfe.Ide.dEmi = dataDaPagina(valor(S, QStringLiteral("Data de emissão")));
    // A first value: lerTotais assigns vNF again from the totals block.
    nfe.Total.ICMSTot.vNF = numero(valor(S, QStringLiteral("Valor Total da Nota Fiscal")));
    const QString chave = ApenasDigitos(nfe.infNFe.ID);
    // Model and series come from fixed places in the 44-digit access key: digits "55001" starting
    // at position 20 give model 55 and series 1.
    nfe.Ide.modelo = StrToIntEstrito(chave.mid(20, 2));
    nfe.Ide.serie = StrToIntEstrito(chave.mid(22, 3));

    secao(QStringLiteral("DESTINATÁRIO"));
    nfe.Emit.CNPJCPF = ApenasDigitos(valor(S, QStringLiteral("CNPJ")));
    nfe.Emit.xNome = valor(S, QStringLiteral("Nome/Razão Social"));
    nfe.Emit.IE = ApenasLetrasEDigitos(valor(S, QStringLiteral("Inscrição Estadual")));
    nfe.Emit.EnderEmit.UF = valor(S, QStringLiteral("UF"));

    secao(QStringLiteral("EMISSÃO"));
    nfe.Dest.CNPJCPF = ApenasDigitos(valor(S, QStringLiteral("CNPJ")));
    nfe.Dest.xNome = valor(S, QStringLiteral("Nome/Razão Social"));
    nfe.Dest.IE = ApenasLetrasEDigitos(valor(S, QStringLiteral("Inscrição Estadual")));
    nfe.Dest.EnderDest.UF = valor(S, QStringLiteral("UF"));

    secao(QStringLiteral("Dados do Emitente"));
    bool ok = false;
    nfe.Ide.procEmi = TextoParaProcessoEmissao(ok, valor(S, QStringLiteral("Processo"), 1));
    nfe.Ide.verProc = valor(S, QStringLiteral("Versão do Processo"));
    nfe.Ide.tpEmis = TextoParaTipoEmissao(ok, valor(S, QStringLiteral("Tipo de Emissão"), 1));
    nfe.Ide.finNFe = TextoParaFinalidadeNFe(ok, valor(S, QStringLiteral("Finalidade"), 1));
    nfe.Ide.natOp = valor(S, QStringLiteral("Natureza da Operação"));
    nfe.Ide.tpNF = TextoParaTipoNFe(ok, valor(S, QStringLiteral("Tipo da Operação"), 1));
    nfe.Ide.indPag = TextoParaIndicadorPagamento(ok, valor(S, QStringLiteral("Forma de Pagamento"), 1));
    nfe.procNFe.digVal = valor(S, QStringLiteral("Digest Value da NF-e"));
    nfe.procNFe.nProt = valor(S, QStringLiteral("Protocolo"));
    nfe.procNFe.dhRecbto = dataHoraRegional(valor(S, QStringLiteral("Data/Hora")), regiao);

    // This cut yields the detailed issuer block. Its name, CNPJ, IE and UF replace the ones taken
    // from the summary, even where the detailed block lacks them.
    secao(QStringLiteral("Dados do destinatário"));
    {
        TEmit &e = nfe.Emit;
        TenderEmit &end = e.EnderEmit;
        e.xNome = valor(S, QStringLiteral("Nome / Razão Social"));
        e.xFant = valor(S, QStringLiteral("Nome Fantasia"));
        e.CNPJCPF = ApenasDigitos(valor(S, QStringLiteral("CNPJ")));
        lerEndereco(valor(S, QStringLiteral("Endereço")), end.xLgr, end.nro);
        end.xBairro = valor(S, QStringLiteral("Bairro/Distrito"));
        end.CEP = inteiro(ApenasDigitos(valor(S, QStringLiteral("CEP"))));
        // The same caption is read with three cuts. For "3550308" the width 7 gives the city code
        // and the width 2 gives 35, the state code that begins it; the name is taken from position
        // 9 on.
        end.cMun = inteiro(valor(S, QStringLiteral("Município"), 7));
        nfe.Ide.cUF = inteiro(valor(S, QStringLiteral("Município"), 2));
        end.xMun = valor(S, QStringLiteral("Município")).mid(9, 60);
        end.fone = ApenasLetrasEDigitos(valor(S, QStringLiteral("Fone/Fax")));
        end.UF = valor(S, QStringLiteral("UF"));
        // With "1058 - BRASIL" the width 4 gives 1058 and the cut at position 7 gives "BRASIL".
        end.cPais = paisOuBrasil(valor(S, QStringLiteral("País"), 4));
        end.xPais = valor(S, QStringLiteral("País")).mid(7, 60);
        e.IE = ApenasLetrasEDigitos(valor(S, QStringLiteral("Inscrição Estadual")));
        nfe.Ide.cMunFG = inteiro(valor(S, QStringLiteral("Município da Ocorrência do Fato Gerador do ICMS")));
    }

    // Now S is the detailed recipient block, and R begins at the products heading.
    secao(QStringLiteral("Dados dos Produtos e Serviços"));
    {
        TDest &d = nfe.Dest;
        TenderDest &end = d.EnderDest;
        d.xNome = valor(S, QStringLiteral("Nome / Razão social"));
        d.CNPJCPF = ApenasDigitos(valor(S, QStringLiteral("CNPJ/CPF")));
        // The shorter caption also matches "CNPJ/CPF": the value then begins with "/CPF", which
        // ApenasDigitos drops, so the digits of the line above are found again.
        d.CNPJCPF = ApenasDigitos(valor(S, QStringLiteral("CNPJ")));
        lerEndereco(valor(S, QStringLiteral("Endereço")), end.xLgr, end.nro);
        end.xBairro = valor(S, QStringLiteral("Bairro / Distrito"));
        end.CEP = inteiro(ApenasDigitos(valor(S, QStringLiteral("CEP"))));
        end.cMun = inteiro(valor(S, QStringLiteral("Município"), 7));
        end.xMun = valor(S, QStringLiteral("Município")).mid(9, 60);
        end.fone = ApenasLetrasEDigitos(valor(S, QStringLiteral("Fone/Fax")));
        end.UF = valor(S, QStringLiteral("UF"));
        end.cPais = paisOuBrasil(valor(S, QStringLiteral("País"), 4));
        end.xPais = valor(S, QStringLiteral("País")).mid(7, 60);
        d.IE = ApenasLetrasEDigitos(valor(S, QStringLiteral("Inscrição estadual")));
    }

    // The remainder goes to a throwaway variable so that R stays at the products heading. If the
    // transport heading is missing, produtos is empty and no item can be read from it.
    QString restoProdutos = R, produtos;
    SepararSecao(QStringLiteral("Dados do Transporte"), R, restoProdutos, produtos);
    // Gives T a defined content in case the item reader finds no item and leaves it alone.
    T = S;
    if (V.trimmed() == QLatin1String("2.00"))
        lerItens20(produtos);
    else
        lerItensAntigos(produtos);
    // Must follow the item readers: the last item's block runs to the end of produtos, so T still
    // carries the totals printed after it.
    lerTotais(T);

    // The split above did not move R, so it is advanced here by hand. Without this step the
    // transport captions would be searched for among the products as well.
    const int transporte = acharSemCaixa(R, QStringLiteral("Dados do Transporte"));
    if (transporte >= 0)
        R = R.mid(transporte);
    QString X, descarte = R;
    // X receives the transport block and stays empty if the billing heading is missing. R is again
    // left in place, since the next cuts start from the transport heading too.
    SepararSecao(QStringLiteral("Dados de Cobrança"), R, descarte, X);
    {
        TTransp &t = nfe.Transp;
        t.modFrete = TextoParaModalidadeFrete(ok, valor(X, QStringLiteral("Modalidade do Frete"), 1));
        t.Transporta.CNPJCPF = ApenasDigitos(valor(X, QStringLiteral("CNPJ")));
        t.Transporta.xNome = valor(X, QStringLiteral("Razão Social / Nome"));
        t.Transporta.IE = valor(X, QStringLiteral("Inscrição Estadual"));
        t.Transporta.xEnder = valor(X, QStringLiteral("Endereço Completo"));
        t.Transporta.xMun = valor(X, QStringLiteral("Município"));
        t.Transporta.UF = valor(X, QStringLiteral("UF"));
        t.veicTransp.placa = valor(X, QStringLiteral("Placa"));
        t.veicTransp.UF = valor(X, QStringLiteral("UF"));
        const int volumes = acharSemCaixa(X, QStringLiteral("VOLUMES"));
        if (volumes >= 0) {
            // Skips the 7 letters of VOLUMES and the 3 of the line marker, so the volume captions
            // are matched after that heading and not in the carrier data above it.
            const QString v = X.mid(volumes + 10);
            TVolCollectionItem &vol = t.Vol.Add();
            vol.qVol = inteiro(valor(v, QStringLiteral("Quantidade")));
            vol.esp = valor(v, QStringLiteral("Espécie"));
            vol.marca = valor(v, QStringLiteral("Marca"));
            vol.nVol = valor(v, QStringLiteral("Numeração"));
            vol.pesoL = numero(valor(v, QStringLiteral("Peso Líquido")));
            vol.pesoB = numero(valor(v, QStringLiteral("Peso Bruto")));
        }
    }

    // A starts out as all of R because SepararSecao leaves it untouched when the heading is
    // missing; the two additional-information texts are then searched for in the whole remainder.
    QString A = R, B;
    SepararSecao(QStringLiteral("Informações Adicionais"), R, A, B);
    // X has text when the billing heading was found after some transport text, so this test skips
    // invoice and instalments on pages without that section.
    if (!X.trimmed().isEmpty()) {
        TFat &f = nfe.Cobr.Fat;
        f.nFat = valor(B, QStringLiteral("Número"));
        f.vOrig = numero(valor(B, QStringLiteral("Valor Original")));
        f.vDesc = numero(valor(B, QStringLiteral("Valor Desconto")));
        f.vLiq = numero(valor(B, QStringLiteral("Valor Líquido")));
        if (std::optional<QString> linhas = linhasDaTabela(B, QStringLiteral("DUPLICATAS"), QStringLiteral("VALOR"))) {
            QString &D = *linhas;
            // Each instalment takes three lines: number, due date and amount. A remainder of four
            // characters or fewer counts as trailing marker text and not as a further row.
            do {
                TDupCollectionItem &dup = nfe.Cobr.Dup.Add();
                dup.nDup = proximaLinha(D);
                const QString venc = proximaLinha(D).trimmed();
                // The region's form wins over dd/MM/yyyy, and an unreadable due date is stored as
                // null so that one bad row does not stop the import.
                const QDate d = QDate::fromString(venc, regiao.dateFormat(QLocale::ShortFormat)).isValid()
                                    ? QDate::fromString(venc, regiao.dateFormat(QLocale::ShortFormat))
                                    : QDate::fromString(venc, QStringLiteral("dd/MM/yyyy"));
                dup.dVenc = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
                dup.vDup = numero(proximaLinha(D));
            } while (D.size() > 4);
        }
    }

    const QString fisco = QStringLiteral("INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO FISCO");
    const int pf = acharSemCaixa(A, fisco);
    if (pf >= 0) {
        // 52 is the 48 characters of the heading plus four for a blank and the marker; the 59 used
        // for the taxpayer's text is 55 plus the same four. Rewording a heading means changing its
        // number.
        QString resto = A.mid(pf + 52);
        nfe.InfAdic.infAdFisco = proximaLinha(resto);
    }
    const int pc = acharSemCaixa(A, QStringLiteral("INFORMAÇÕES COMPLEMENTARES DE INTERESSE DO CONTRIBUINTE"));
    if (pc >= 0) {
        QString resto = A.mid(pc + 59);
        nfe.InfAdic.infCpl = proximaLinha(resto);
    }
    // O stays empty without the closing heading; linhasDaTabela then finds no title and no
    // observation is added.
    QString O, descarteO = R;
    SepararSecao(QStringLiteral("Dados de Nota Fiscal Avulsa"), R, descarteO, O);
    if (std::optional<QString> linhas = linhasDaTabela(O, QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), QStringLiteral("TEXTO"))) {
        QString &G = *linhas;
        do {
            TobsContCollectionItem &obs = nfe.InfAdic.obsCont.Add();
            obs.xCampo = proximaLinha(G);
            obs.xTexto = proximaLinha(G);
        } while (G.size() > 4);
    }
}

// Splits the products text at line-wide item numbers such as "|&|2|&|" and fills one Det per part.
// Items are expected to be numbered from 1 without gaps, because the count of markers found is
// also used as the last number.
void Conversor::lerItens20(const QString &produtos)
{
    QString C = produtos.mid(87);
    auto marca = [](int n) { return kLinha + QString::number(n) + kLinha; };
    int N = 0;
    for (int n = 1; n <= 990; ++n)
        if (C.contains(marca(n)))
            ++N;
    for (int n = 1; n <= N; ++n) {
        // T gets the text up to the next item's marker and C then starts at that marker. The last
        // item has no successor and takes the rest, totals included.
        if (n < N)
            SepararSecao(marca(n + 1), C, C, T);
        else
            T = C;
        TDetCollectionItem &det = nfe.Det.Add();
        TProd &p = det.Prod;
        p.nItem = n;
        // The description is read from a copy, because celula must still find the description line
        // at the head of T in order to step over it.
        const int m = T.indexOf(marca(n));
        if (m >= 0) {
            QString depois = T.mid(m + marca(n).size());
            p.xProd = proximaLinha(depois).trimmed();
        }
        // The table row: description, quantity, unit and value, one cell a line.
        T.remove(0, 7);
        // Drops the current line from T and returns the next without removing it. From
        // "PARAFUSO|&|10|&|UN|&|25,00|&|" three calls give 10, UN and 25,00, so the order of the
        // calls decides which column each field gets.
        auto celula = [this]() {
            const int q = T.indexOf(kLinha);
            if (q < 0)
                return QString();
            T.remove(0, q + kLinha.size());
            const int fim = T.indexOf(kLinha);
            return fim < 0 ? T : T.left(fim);
        };
        // The labelled quantity further down replaces this one, but the call has to stay: without
        // it the unit and the value would each be read one cell too early.
        p.qCom = numero(celula());
        p.uCom = celula().trimmed();
        p.vProd = numero(celula());

        p.cProd = valor(T, QStringLiteral("Código do Produto"));
        p.NCM = valor(T, QStringLiteral("Código NCM"));
        p.CFOP = valor(T, QStringLiteral("CFOP"));
        p.vFrete = numero(valor(T, QStringLiteral("Valor Total do Frete")));
        p.cEAN = valor(T, QStringLiteral("Código EAN Comercial"));
        p.qCom = numero(valor(T, QStringLiteral("Quantidade Comercial")));
        p.cEANTrib = valor(T, QStringLiteral("Código EAN Tributável"));
        p.uTrib = valor(T, QStringLiteral("Unidade Tributável"));
        p.qTrib = numero(valor(T, QStringLiteral("Quantidade Tributável")));
        // The unit prices are stored straight from TextoParaNumero, without the Currency step that
        // the other amounts take.
        p.vUnCom = TextoParaNumero(valor(T, QStringLiteral("Valor unitário de comercialização")), regiao);
        p.vUnTrib = TextoParaNumero(valor(T, QStringLiteral("Valor unitário de tributação")), regiao);
        p.vDesc = numero(valor(T, QStringLiteral("Valor do Desconto")));
        p.vOutro = numero(valor(T, QStringLiteral("Outras despesas acessórias")));

        // The chassis decides whether the item is a vehicle. Once it is present both years must be
        // whole numbers, or inteiroEstrito ends the whole conversion.
        if (!valor(T, QStringLiteral("Chassi do veículo")).isEmpty()) {
            TveicProd &v = p.veicProd;
            v.chassi = valor(T, QStringLiteral("Chassi do veículo"));
            v.cCor = valor(T, QStringLiteral("Cor"));
            v.xCor = valor(T, QStringLiteral("Descrição da cor"));
            v.nSerie = valor(T, QStringLiteral("Serial (Série)"));
            v.tpComb = valor(T, QStringLiteral("Tipo de Combustível"));
            v.nMotor = valor(T, QStringLiteral("Número de Motor"));
            v.anoMod = inteiroEstrito(valor(T, QStringLiteral("Ano Modelo de Fabricação")));
            v.anoFab = inteiroEstrito(valor(T, QStringLiteral("Ano de Fabricação")));
        }

        lerIcms(det.Imposto.ICMS, T);

        if (!valor(T, QStringLiteral("|&|IMPOSTO SOBRE PRODUTOS INDUSTRIALIZADOS |&|")).isEmpty()) {
            // The heading is written with or without a blank before the line
            // break; read the IPI block under whichever form the page has,
            // never the ICMS values above it.
            int q = T.indexOf(QStringLiteral("|&|IMPOSTO SOBRE PRODUTOS INDUSTRIALIZADOS|&|"));
            if (q < 0)
                q = T.indexOf(QStringLiteral("|&|IMPOSTO SOBRE PRODUTOS INDUSTRIALIZADOS |&|"));
            if (q >= 0)
                T = T.mid(q);
            TIPI &ipi = det.Imposto.IPI;
            bool ok = false;
            ipi.cEnq = valor(T, QStringLiteral("Código de Enquadramento"));
            ipi.vBC = numero(valor(T, QStringLiteral("Base de Cálculo")));
            ipi.pIPI = numero(valor(T, QStringLiteral("Alíquota")));
            ipi.vIPI = numero(valor(T, QStringLiteral("Valor IPI")));
            ipi.CST = TextoParaCstIpi(ok, valor(T, QStringLiteral("CST"), 2));
        }
    }
}

// Reads the ICMS fields in page order from "Modalidade" on, since the captions are matched at
// their first occurrence. Tax code 70 has its own set of shorter captions, the other codes share
// the second set.
void Conversor::lerIcms(TICMS &icms, const QString &t)
{
    bool ok = false;
    icms.orig = TextoParaOrigemMercadoria(ok, valor(t, QStringLiteral("Origem da Mercadoria"), 1));
    icms.CST = TextoParaCSTIcms(ok, valor(t, QStringLiteral("Tributação do ICMS"), 3).trimmed());
    const int m = t.indexOf(QStringLiteral("Modalidade"));
    QString Q = m >= 0 ? t.mid(m) : t;
    // Moves Q forward to a caption, so that a short one like "Valor" is matched after the rate and
    // not at an earlier line. When the caption is not found, Q stays where it is.
    auto avancar = [&Q](const QString &marca) {
        const int p = Q.indexOf(marca);
        if (p >= 0)
            Q = Q.mid(p);
    };
    if (CSTIcmsParaTexto(icms.CST).contains(QLatin1String("70"))) {
        icms.pRedBC = numero(valor(Q, QStringLiteral("Percentual Redução de BC do ICMS Normal")));
        icms.vBC = numero(valor(Q, QStringLiteral("Base de Cálculo")));
        icms.pICMS = numero(valor(Q, QStringLiteral("Alíquota")));
        avancar(QStringLiteral("Alíquota"));
        icms.vICMS = numero(valor(Q, QStringLiteral("Valor")));
        icms.pMVAST = numero(valor(Q, QStringLiteral("Percentual da Margen de Valor Adicionado do ICMS ST")));
        icms.pRedBCST = numero(valor(Q, QStringLiteral("Percentual da Redução de BC do ICMS ST")));
        icms.vBCST = numero(valor(Q, QStringLiteral("Valor da BC do ICMS ST")));
        icms.pICMSST = numero(valor(Q, QStringLiteral("Alíquota do Imposto do ICMS ST")));
        icms.vICMSST = numero(valor(Q, QStringLiteral("Valor do ICMS ST")));
    } else {
        icms.vBC = numero(valor(Q, QStringLiteral("Base de Cálculo do ICMS Normal")));
        icms.pICMS = numero(valor(Q, QStringLiteral("Alíquota ICMS Normal")));
        avancar(QStringLiteral("Alíquota ICMS Normal"));
        icms.vICMS = numero(valor(Q, QStringLiteral("Valor do ICMS Normal")));
        icms.vBCST = numero(valor(Q, QStringLiteral("Base de Cálculo do ICMS ST")));
        icms.pICMSST = numero(valor(Q, QStringLiteral("Alíquota do ICMS ST")));
        icms.vICMSST = numero(valor(Q, QStringLiteral("Valor do ICMS ST")));
    }
}

// Pages of older versions list one item block, labelled cell by cell.
void Conversor::lerItensAntigos(const QString &produtos)
{
    const QString C = produtos.mid(32);
    const int inicio = acharSemCaixa(C, QStringLiteral("Num."));
    // Leaving here adds no Det and keeps T as converter set it.
    if (inicio < 0)
        return;
    T = C.mid(inicio);
    TDetCollectionItem &det = nfe.Det.Add();
    TProd &p = det.Prod;
    p.nItem = inteiro(valor(T, QStringLiteral("Num.")));
    p.xProd = valor(T, QStringLiteral("Descrição"));
    p.qCom = numero(valor(T, QStringLiteral("Qtd.")));
    p.uCom = valor(T, QStringLiteral("Unidade Comercial"));
    p.vProd = numero(valor(T, QStringLiteral("Valor(R$)")));
    p.cProd = valor(T, QStringLiteral("Código do Produto"));
    p.NCM = valor(T, QStringLiteral("Código NCM"));
    p.CFOP = valor(T, QStringLiteral("CFOP"));
    p.vFrete = numero(valor(T, QStringLiteral("Valor Total do Frete"))) + numero(valor(T, QStringLiteral("Valor do Frete")));
    p.cEAN = valor(T, QStringLiteral("Código EAN Comercial"));
    p.qCom = numero(valor(T, QStringLiteral("Quantidade Comercial")));
    p.cEANTrib = valor(T, QStringLiteral("Código EAN Tributável"));
    p.uTrib = valor(T, QStringLiteral("Unidade Tributável"));
    p.qTrib = numero(valor(T, QStringLiteral("Quantidade Tributável")));
    p.vUnCom = TextoParaNumero(valor(T, QStringLiteral("Valor unitário de comercialização")), regiao);
    p.vUnTrib = TextoParaNumero(valor(T, QStringLiteral("Valor unitário de tributação")), regiao);
    bool ok = false;
    TICMS &icms = det.Imposto.ICMS;
    icms.orig = TextoParaOrigemMercadoria(ok, valor(T, QStringLiteral("Origem da Mercadoria"), 1));
    icms.CST = TextoParaCSTIcms(ok, valor(T, QStringLiteral("Tributação do ICMS"), 2));
    icms.vBC = numero(valor(T, QStringLiteral("Base de Cálculo do ICMS Normal")));
    icms.pICMS = numero(valor(T, QStringLiteral("Alíquota do ICMS Normal")));
    icms.vICMS = numero(valor(T, QStringLiteral("Valor do ICMS Normal")));
    TIPI &ipi = det.Imposto.IPI;
    ipi.cEnq = valor(T, QStringLiteral("Código de Enquadramento"));
    ipi.vBC = numero(valor(T, QStringLiteral("Base de Cálculo")));
    ipi.pIPI = numero(valor(T, QStringLiteral("Alíquota")));
    ipi.vIPI = numero(valor(T, QStringLiteral("Valor")));
    ipi.CST = TextoParaCstIpi(ok, valor(T, QStringLiteral("CST"), 2));
}

void Conversor::lerTotais(const QString &t)
{
    // The item block ahead of the totals has captions such as "Valor do ICMS Normal", which would
    // also match "Valor do ICMS"; starting at "Totais" keeps them out. Without that word the whole
    // text is searched.
    const int p = t.indexOf(QStringLiteral("Totais"));
    const QString x = p >= 0 ? t.mid(p) : t;
    const bool v200 = V.trimmed() == QLatin1String("2.00");
    // Each total and its caption on the page (version 2.00 captions two of
    // them otherwise), in the page's order.
    struct Total
    {
        // The member pointer lets one loop fill all the fields; a null rotulo200 means that the
        // caption is the same in both versions.
        Currency TICMSTot::*campo;
        const char *rotulo;
        const char *rotulo200 = nullptr;
    };
    // "Base de Cálculo ICMS" is also the beginning of "Base de Cálculo ICMS ST", so the plain
    // caption is read correctly as long as the page prints it first.
    static const Total totais[] = {
        {&TICMSTot::vBC, "Base de Cálculo ICMS"},
        {&TICMSTot::vICMS, "Valor do ICMS"},
        {&TICMSTot::vBCST, "Base de Cálculo ICMS ST"},
        {&TICMSTot::vST, "Valor ICMS Substituição"},
        {&TICMSTot::vProd, "Valor dos Produtos", "Valor Total dos Produtos"},
        {&TICMSTot::vFrete, "Valor do Frete"},
        {&TICMSTot::vSeg, "Valor do Seguro"},
        {&TICMSTot::vOutro, "Outras Despesas Acessórias"},
        {&TICMSTot::vIPI, "Valor Total do IPI"},
        {&TICMSTot::vNF, "Valor Total da NFe"},
        {&TICMSTot::vDesc, "Valor dos Descontos", "Valor Total dos Descontos"},
        {&TICMSTot::vII, "Valor do II"},
        {&TICMSTot::vPIS, "Valor do PIS"},
        {&TICMSTot::vCOFINS, "Valor da COFINS"},
    };
    TICMSTot &tot = nfe.Total.ICMSTot;
    for (const Total &t : totais)
        tot.*t.campo = numero(valor(x, QString::fromUtf8(v200 && t.rotulo200 ? t.rotulo200 : t.rotulo)));
}

} // namespace

// Splits texto just before titulo, ignoring ASCII case. "A|&|EMITENTE|&|B" cut at EMITENTE gives
// secao "A|&|" and resto "EMITENTE|&|B", so the heading stays with its own section. When the title
// is missing, secao is emptied and resto is not touched, so callers set resto beforehand.
void SepararSecao(const QString &titulo, const QString &texto, QString &resto, QString &secao)
{
    const int p = maiusculasAscii(texto).indexOf(maiusculasAscii(titulo.trimmed()));
    if (p < 0) {
        secao.clear();
        return;
    }
    // Callers may pass the same object as texto and as an output, as secao() does with R; the copy
    // keeps the source whole until both parts are taken.
    const QString copia = texto;
    secao = copia.left(p);
    resto = copia.mid(p);
}

// Takes the text after the first occurrence of the caption. With a width it is that many
// characters, trimmed, and may run past the line end. Without one it goes up to the next marker,
// and a last line with no marker after it gives an empty value.
void ValorDoRotulo(const QString &secao, const QString &rotulo, int largura, QString &valor)
{
    valor.clear();
    const QString r = maiusculasAscii(rotulo.trimmed());
    const int p = maiusculasAscii(secao).indexOf(r);
    if (p < 0)
        return;
    const int inicio = p + r.size();
    if (largura > 0) {
        valor = secao.mid(inicio, largura).trimmed();
        return;
    }
    const int fim = secao.indexOf(kLinha, inicio);
    valor = fim < 0 ? QString() : secao.mid(inicio, fim - inicio).trimmed();
}

// For a region with "." for groups and "," for decimals, "1.234,56" becomes "1234,56", then
// "1234.56". The groups must go first, or the new decimal point would be removed with them. In
// such a region "10.5" reads as 105. Text that is no number gives 0.
double TextoParaNumero(const QString &texto, const QLocale &regiao)
{
    QString s = texto.trimmed();
    s.remove(regiao.groupSeparator());
    s.replace(regiao.decimalPoint(), QLatin1String("."));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0;
}

// arquivo is emptied at the start and set after the save call, so when an exception leaves this
// function the caller holds no file name.
void ConverteHtmlNFeParaXml(const QString &texto, QString &arquivo, const QString &pasta, const QLocale &regiao)
{
    arquivo.clear();
    TNFe nfe;
    Conversor(nfe, regiao).converter(texto);

    TNFeEscritor escritor(nfe);
    escritor.GerarXmlNFe();
    // A character the layout refuses would reach the file as a blank: the
    // note is refused, naming the field, rather than imported altered.
    if (!escritor.Gerador.CaracteresRecusados.isEmpty())
        throw ENFeErro(QStringLiteral("A NF-e não foi convertida: %1").arg(escritor.Gerador.CaracteresRecusados.first()));
    // The key is composed by the writer from digits, so the name cannot
    // leave the folder; refuse anything else all the same.
    const QString chave = nfe.infNFe.ID.right(44);
    // right(44) drops any prefix before the key but returns a shorter ID whole, so the length test
    // is what catches a key that is too short.
    if (chave.size() != 44 || ApenasDigitos(chave) != chave)
        throw ENFeErro(QStringLiteral("Chave de acesso inválida: \"%1\".").arg(nfe.infNFe.ID));
    const QString nome = ComBarraFinal(pasta) + chave + QStringLiteral("-nfe.xml");
    escritor.Gerador.GravarArquivo(nome);
    arquivo = nome;
}

} // namespace nfe
