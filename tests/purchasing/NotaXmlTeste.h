// Supplier NF-e files for the import tests: a layout-4.00 note built from a
// few item lines (with the 2026 tax-reform groups when asked), signed over
// infNFe with a certificate of its emitter made at test time
// (CertificadosTeste.h) and wrapped in nfeProc with its protocol, as the
// authority hands it back; the folder that gives the tests' root to the
// import's trust set.
#pragma once

#include "CertificadosTeste.h"

#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace nota_xml {

struct Item
{
    int n = 1;
    QString cProd = QStringLiteral("A1");
    QString cEan = QStringLiteral("SEM GTIN");
    QString xProd = QStringLiteral("Produto do fornecedor");
    QString ncm = QStringLiteral("22021000");
    QString cest;                     // empty: no CEST
    QString cfop = QStringLiteral("5102");
    QString qCom = QStringLiteral("2.0000");
    QString vUnCom = QStringLiteral("50.0000000000");
    QString vProd = QStringLiteral("100.00");
    QString vDesc;                    // empty: none
    QString icms;                     // the ICMS group; empty: ICMS00 at 18 % of vProd
};

struct Nota
{
    QString cnpjEmit = QStringLiteral("61585865000151");
    QString cnpjDest = QStringLiteral("11222333000181");
    QString nNF = QStringLiteral("1234");
    QString serie = QStringLiteral("1");
    QString crt = QStringLiteral("3");
    QString dhEmi = QStringLiteral("2024-03-15T10:00:00-03:00");
    bool reforma = false;             // the IBS/CBS groups of each item and of the totals
    QList<Item> itens{Item()};

    QString chave() const
    {
        const QString base = QStringLiteral("35") + dhEmi.mid(2, 2) + dhEmi.mid(5, 2) + cnpjEmit + QStringLiteral("55") +
                             serie.rightJustified(3, u'0') + nNF.rightJustified(9, u'0') + QStringLiteral("1") +
                             QStringLiteral("00000001");
        // modulo 11, weights 2 to 9 from the right
        int soma = 0, peso = 2;
        for (int i = int(base.size()) - 1; i >= 0; --i) {
            soma += base[i].digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        return base + QString::number(resto < 2 ? 0 : 11 - resto);
    }
};

// The item's IBS/CBS group (the 2026 test rates: IBS 0,10 % of the state,
// CBS 0,90 %), with a deferral of the state's IBS, the layout's deepest path.
inline QString ibsCbs(const Item &i)
{
    const double base = i.vProd.toDouble();
    auto v = [](double x) { return QString::number(x, 'f', 2); };
    return QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>%1</vBC><gIBSUF>"
                          "<pIBSUF>0.1000</pIBSUF><gDif><pDif>0.00</pDif><vDif>0.00</vDif></gDif><vIBSUF>%2</vIBSUF>"
                          "</gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>%2</vIBS>"
                          "<gCBS><pCBS>0.9000</pCBS><vCBS>%3</vCBS></gCBS></gIBSCBS></IBSCBS>")
        .arg(v(base), v(base * 0.001), v(base * 0.009));
}

inline QString det(const Item &i, bool reforma = false)
{
    const QString icms = i.icms.isEmpty()
                             ? QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>18.00</pICMS>"
                                              "<vICMS>18.00</vICMS></ICMS00>")
                                   .arg(i.vProd)
                             : i.icms;
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd><NCM>%5</NCM>%6"
                          "<CFOP>%7</CFOP><uCom>UN</uCom><qCom>%8</qCom><vUnCom>%9</vUnCom><vProd>%10</vProd>"
                          "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>%8</qTrib><vUnTrib>%9</vUnTrib>%11"
                          "<indTot>1</indTot></prod><imposto><ICMS>%12</ICMS><PIS><PISAliq><CST>01</CST><vBC>%10</vBC>"
                          "<pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
                          "<vBC>%10</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>%13"
                          "</imposto></det>")
        .arg(QString::number(i.n), i.cProd, i.cEan, i.xProd, i.ncm,
             i.cest.isEmpty() ? QString() : QStringLiteral("<CEST>%1</CEST>").arg(i.cest), i.cfop, i.qCom, i.vUnCom)
        .arg(i.vProd, i.vDesc.isEmpty() ? QString() : QStringLiteral("<vDesc>%1</vDesc>").arg(i.vDesc), icms,
             reforma ? ibsCbs(i) : QString());
}

// The unsigned NFe element.
inline QString NFe(const Nota &n)
{
    QString dets;
    double vProd = 0, vBC = 0;
    for (const Item &i : n.itens) {
        dets += det(i, n.reforma);
        vProd += i.vProd.toDouble();
        if (i.icms.isEmpty()) vBC += i.vProd.toDouble();
    }
    auto v = [](double x) { return QString::number(x, 'f', 2); };
    const int q = int(n.itens.size());
    const QString k = n.chave();
    return QStringLiteral(
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide><cUF>35</cUF>"
               "<cNF>00000001</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>%2</serie><nNF>%3</nNF>"
               "<dhEmi>%14</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
               "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%4</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
               "<indPres>9</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide><emit><CNPJ>%5</CNPJ>"
               "<xNome>Distribuidora Paulista Ltda</xNome><enderEmit><xLgr>Rua das Flores</xLgr><nro>120</nro>"
               "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01001000</CEP>"
               "</enderEmit><IE>110042490114</IE><CRT>%6</CRT></emit><dest><CNPJ>%7</CNPJ><xNome>Loja Destino SA</xNome>"
               "<enderDest><xLgr>Av Brasil</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3304557</cMun>"
               "<xMun>Rio de Janeiro</xMun><UF>RJ</UF><fone>2133334444</fone></enderDest><indIEDest>9</indIEDest>"
               "<email>COMPRAS@DESTINO.COM.BR</email></dest>%8<total><ICMSTot><vBC>%10</vBC><vICMS>%11</vICMS>"
               "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
               "<vFCPSTRet>0.00</vFCPSTRet><vProd>%9</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
               "<vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>%12</vPIS><vCOFINS>%13</vCOFINS>"
               "<vOutro>0.00</vOutro><vNF>%9</vNF></ICMSTot>%15</total><transp><modFrete>9</modFrete></transp><pag><detPag>"
               "<tPag>01</tPag><vPag>%9</vPag></detPag></pag></infNFe></NFe>")
        .arg(k, n.serie, n.nNF, k.right(1), n.cnpjEmit, n.crt, n.cnpjDest, dets, v(vProd))
        .arg(v(vBC), v(vBC * 0.18), v(1.65 * q), v(7.60 * q), n.dhEmi,
             n.reforma ? QStringLiteral("<IBSCBSTot><vBCIBSCBS>%1</vBCIBSCBS><gIBS><gIBSUF><vDif>0.00</vDif>"
                                        "<vDevTrib>0.00</vDevTrib><vIBSUF>%2</vIBSUF></gIBSUF><gIBSMun><vDif>0.00</vDif>"
                                        "<vDevTrib>0.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>%2</vIBS>"
                                        "<vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS><gCBS>"
                                        "<vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>%3</vCBS><vCredPres>0.00</vCredPres>"
                                        "<vCredPresCondSus>0.00</vCredPresCondSus></gCBS></IBSCBSTot>")
                             .arg(v(vProd), v(vProd * 0.001), v(vProd * 0.009))
                       : QString());
}

// The project's test certificate, of CNPJ 12345678000195.
inline const nfc::gov::CertificadoDigital &Certificado()
{
    static const nfc::gov::CertificadoDigital c = nfc::gov::CertificadoDigital::DoArquivo(
        QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/nfce/dados/certificado_teste.pfx")),
        QStringLiteral("teste1234"));
    return c;
}

// The signed NFe element: by a certificate of its emitter, or the one given.
inline QString Assinada(const Nota &n, const nfc::gov::CertificadoDigital &c)
{
    return nfc::gov::AssinarXml(NFe(n), QStringLiteral("infNFe"), c);
}
inline QString Assinada(const Nota &n) { return Assinada(n, certificados_teste::DoCnpj(n.cnpjEmit)); }

inline QString Digest(const QString &nfeAssinada)
{
    static const QRegularExpression re(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    return re.match(nfeAssinada).captured(1);
}

// The nfeProc of a signed NFe element; the protocol's key, status and digest
// as given (empty: the note's own), received five minutes after its emission.
inline QString Proc(const QString &nfe, const QString &chave, const QString &cStat = QStringLiteral("100"),
                    const QString &digVal = QString())
{
    static const QRegularExpression emissao(QStringLiteral("<dhEmi>(\\d{4}-\\d{2}-\\d{2})T"));
    const QString dia = emissao.match(nfe).captured(1);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"4.00\">") +
           nfe +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1"
                          "</chNFe><dhRecbto>%4T10:05:00-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>%2"
                          "</digVal><cStat>%3</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(chave, digVal.isEmpty() ? Digest(nfe) : digVal, cStat,
                    dia.isEmpty() ? QStringLiteral("2024-03-15") : dia);
}

// The authorised file of a note.
inline QString Autorizada(const Nota &n) { return Proc(Assinada(n), n.chave()); }

inline QString Grava(const QString &pasta, const QString &nome, const QString &conteudo)
{
    const QString arquivo = QDir(pasta).filePath(nome);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(conteudo.toUtf8());
    return arquivo;
}

// A folder below `base` holding the tests' root and its intermediate
// authority, for the setting that adds it to the import's trust set (the
// tests' certificates lead to no ICP-Brasil root).
inline QString GravaRaizesDeTeste(const QString &base)
{
    const QString pasta = QDir(base).filePath(QStringLiteral("raizes-teste"));
    QDir().mkpath(pasta);
    certificados_teste::GravaRaiz(pasta, QStringLiteral("raiz-teste.pem"));
    return pasta;
}

// Items 1, 2 and 4: a plain barcode, "SEM GTIN", a 14-digit barcode with a
// leading zero.
inline Nota NotaTresItens()
{
    Nota n;
    Item a;
    a.cEan = QStringLiteral("7891000100103");
    Item b;
    b.n = 2;
    b.cProd = QStringLiteral("B-2");
    Item c;
    c.n = 4;
    c.cProd = QStringLiteral("C-4");
    c.cEan = QStringLiteral("07891000200205");
    n.itens = {a, b, c};
    return n;
}

}  // namespace nota_xml
